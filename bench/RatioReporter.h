#pragma once

#include "bench/BenchmarkConfig.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

/** The console report, plus a summary at the end: the median cost per frame of each
    contender per case, and the engine's ratio to the peer. */
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter (std::vector<BenchmarkConfig> configs);

    void ReportRuns (const std::vector<Run>& runs) override;

    /** Prints the summary: a row per case, then "worst steady: X" and "worst automated: X"
        (the largest ratio among the steady and among the automated cases run), and last
        "engine/chorus: X" for 48 kHz, 512-sample stereo blocks with steady parameters,
        when that case was run. */
    void printSummary() const;

private:
    std::vector<BenchmarkConfig> configs;
    std::map<std::string, double> medianNanosecondsPerFrame; // by full benchmark name
};
