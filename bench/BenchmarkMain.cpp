/*
 * Registers one benchmark per configuration, lets the library run them and prints a summary from
 * the medians. Each registered benchmark builds its own contender run and times nothing but its
 * blocks. The reporter collects results while the library runs, so its summary can only follow the
 * run.
 */
#include "bench/BenchmarkConfig.h"
#include "bench/ContenderRun.h"
#include "bench/RatioReporter.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
void runBlocks (benchmark::State& state, BenchmarkConfig config)
{
    // Built before the timed loop, so that construction and preparation stay out of the figure.
    ContenderRun run (config);

    for (auto _ : state)
    {
        run.processNextBlock();
        benchmark::DoNotOptimize (run.lastBlock().getReadPointer (0));
        benchmark::ClobberMemory();
    }

    // A plain counter, not a rate: the reporter divides the median time by it to get the cost per
    // frame.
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
    // A named string, because the argument list only holds a pointer into it.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of (arguments.begin(), arguments.end(),
                      [] (const char* a) { return std::string (a).rfind ("--benchmark_enable_random_interleaving", 0) == 0; }))
        arguments.insert (arguments.begin() + 1, interleave.data());

    auto count = static_cast<int> (arguments.size());
    // Removes the flags it recognises and lowers count, so whatever remains after the program name
    // is unrecognised.
    benchmark::Initialize (&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments (count, arguments.data()))
        return 1;

    RatioReporter reporter (configs);
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
