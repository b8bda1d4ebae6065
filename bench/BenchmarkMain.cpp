/*
 * Registers one benchmark per configuration, runs them all and prints the ratio summary at the
 * end. Each run builds its own contender, prepares it outside the timed loop, then copies
 * successive blocks out of one shared input and has them processed in place. The block length
 * travels to the reporter as the "frames" counter, which turns time per block into time per frame.
 */
#include "bench/BenchmarkConfig.h"
#include "bench/RatioReporter.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// 65536 frames divide evenly by each configured block size, so the wrap in runBlocks skips no
// input: 2048-frame blocks give exactly 32 positions.
constexpr int inputFrames = 1 << 16;

// The same input for every contender: noise under a chord, a few seconds long so
// that blocks do not repeat within a measurement.
const juce::AudioBuffer<float>& sharedInput()
{
    // Built once, on the first call, which runBlocks makes before its timed loop. The fixed seed
    // gives the same noise in each run of the program.
    static const auto input = []
    {
        juce::AudioBuffer<float> buffer (2, inputFrames);
        juce::Random random (1234);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < inputFrames; ++i)
            {
                const auto t = static_cast<float> (i) / 48000.0f;
                buffer.setSample (channel, i, 0.3f * std::sin (juce::MathConstants<float>::twoPi * 220.0f * t)
                                                  + 0.2f * std::sin (juce::MathConstants<float>::twoPi * (330.0f + 3.0f * static_cast<float> (channel)) * t)
                                                  + 0.1f * (random.nextFloat() - 0.5f));
            }
        return buffer;
    }();
    return input;
}

void runBlocks (benchmark::State& state, BenchmarkConfig config)
{
    const auto& input = sharedInput();
    auto contender = makeContender (config.kind);
    contender->prepare (config.sampleRate, config.blockSize, config.numChannels);

    juce::AudioBuffer<float> block (config.numChannels, config.blockSize);
    int position = 0;

    for (auto _ : state)
    {
        // Processing overwrites the block, so it is filled again each time; otherwise a contender
        // would be fed its own output. This copy is timed too, and the floor contender measures it
        // alone.
        for (int channel = 0; channel < config.numChannels; ++channel)
            block.copyFrom (channel, 0, input, channel, position, config.blockSize);

        contender->process (block, config.automated);
        // These two calls make the compiler treat the samples as used, so it cannot drop the copy
        // or the processing as dead work.
        benchmark::DoNotOptimize (block.getWritePointer (0));
        benchmark::ClobberMemory();

        position += config.blockSize;
        // Wraps before a block would read past the end: at 2048 frames the last start is 63488,
        // and the next one, 65536, becomes 0.
        if (position + config.blockSize > inputFrames)
            position = 0;
    }

    state.counters["frames"] = static_cast<double> (config.blockSize);
    state.SetItemsProcessed (state.iterations() * config.blockSize);
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto configs = allBenchmarkConfigs();

    for (const auto& config : configs)
        benchmark::RegisterBenchmark (config.name().c_str(), runBlocks, config)
            ->Unit (benchmark::kNanosecond)
            ->Repetitions (9)
            ->ReportAggregatesOnly (true)
            ->MinTime (0.05);

    // The machine's load drifts while the program runs: interleaving the repetitions of
    // all cases, unless asked otherwise, keeps that drift out of the ratios.
    std::vector<char*> arguments (argv, argv + argc);
    // A named, writable string, because the argument list holds char* and the pointer must stay
    // valid while the library parses it.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of (arguments.begin(), arguments.end(),
                      [] (const char* a) { return std::string (a).rfind ("--benchmark_enable_random_interleaving", 0) == 0; }))
        arguments.insert (arguments.begin() + 1, interleave.data());

    auto count = static_cast<int> (arguments.size());
    benchmark::Initialize (&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments (count, arguments.data()))
        return 1;

    RatioReporter reporter (configs);
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
