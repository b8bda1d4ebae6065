/*
 * Feeds a contender from one shared two-channel signal, a block at a time. Each step copies input
 * into the run's own block, because processing overwrites it, and then advances a read position
 * that wraps. The copy is therefore part of every contender's time.
 */
#include "bench/ContenderRun.h"

#include <cmath>

namespace
{
constexpr int inputFrames = 1 << 16;

// Noise under a chord, long enough that blocks do not repeat within a measurement.
const juce::AudioBuffer<float>& sharedInput()
{
    static const auto input = []
    {
        juce::AudioBuffer<float> buffer (2, inputFrames);
        // The fixed seed gives the same noise in every process.
        juce::Random random (1234);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < inputFrames; ++i)
            {
                // Time is counted at 48000 whatever the configured rate, so all cases read
                // identical samples; at 96000 the 220 Hz tone plays as 440 Hz.
                const auto t = static_cast<float> (i) / 48000.0f;
                buffer.setSample (channel, i, 0.3f * std::sin (juce::MathConstants<float>::twoPi * 220.0f * t)
                                                  + 0.2f * std::sin (juce::MathConstants<float>::twoPi * (330.0f + 3.0f * static_cast<float> (channel)) * t)
                                                  + 0.1f * (random.nextFloat() - 0.5f));
            }
        return buffer;
    }();
    return input;
}
} // namespace

ContenderRun::ContenderRun (const BenchmarkConfig& configToRun)
    : config (configToRun), contender (makeContender (config.kind)), block (config.numChannels, config.blockSize)
{
    // Generates the signal now, so the first timed block does not pay for it.
    sharedInput();
    contender->prepare (config.sampleRate, config.blockSize, config.numChannels);
}

void ContenderRun::processNextBlock()
{
    const auto& input = sharedInput();
    for (int channel = 0; channel < config.numChannels; ++channel)
        block.copyFrom (channel, 0, input, channel, position, config.blockSize);

    contender->process (block, config.automated);

    position += config.blockSize;
    // Wraps before a read could pass the end: with 2048-frame blocks, position reaches 65536 after
    // 32 blocks and returns to 0.
    if (position + config.blockSize > inputFrames)
        position = 0;
}
