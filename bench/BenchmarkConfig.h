#pragma once

#include "bench/Contenders.h"

#include <string>
#include <vector>

/** One measured case: who runs, at which rate, on which blocks. */
struct BenchmarkConfig
{
    ContenderKind kind;
    double sampleRate;
    int blockSize;
    int numChannels;
    bool automated;

    /** The case without the contender: the row of the summary it belongs to. */
    std::string caseName() const;
    std::string name() const;
};

/** Every case of the benchmark program, each for all three contenders. */
std::vector<BenchmarkConfig> allBenchmarkConfigs();

const char* contenderName (ContenderKind kind);
