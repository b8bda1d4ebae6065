#pragma once

#include "bench/BenchmarkConfig.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

/** One contender prepared for one case and fed block after block from the same few
    seconds of input, so that every contender hears the same signal. */
class ContenderRun
{
public:
    explicit ContenderRun (const BenchmarkConfig& config);

    /** Copies the next block of input in and processes it in place. */
    void processNextBlock();

    /** The block just processed. */
    const juce::AudioBuffer<float>& lastBlock() const noexcept { return block; }

private:
    BenchmarkConfig config;
    std::unique_ptr<Contender> contender;
    juce::AudioBuffer<float> block;
    int position = 0;
};
