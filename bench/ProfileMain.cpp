// Runs one case of the benchmark for a fixed number of blocks, so that an instruction
// counter sees the same work on every run however loaded the machine is:
//
//     valgrind --tool=callgrind --toggle-collect=processBlocks morvane_profile engine/48000/32/stereo/automated
//
// gives the instructions of exactly that many blocks.

#include "bench/BenchmarkConfig.h"
#include "bench/ContenderRun.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Not inlined and not in a namespace, so that the counter can be told to count it alone.
__attribute__ ((noinline)) void processBlocks (ContenderRun& run, int blocks)
{
    for (int b = 0; b < blocks; ++b)
        run.processNextBlock();
}

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <contender/rate/block/channels/automation> [blocks]\n"
                              "  e.g. %s engine/48000/32/stereo/automated 2000\n", argv[0], argv[0]);
        return 2;
    }

    const std::string name = argv[1];
    const auto blocks = argc > 2 ? std::atoi (argv[2]) : 1000;

    const juce::ScopedJuceInitialiser_GUI juce;
    for (const auto& config : allBenchmarkConfigs())
    {
        if (config.name() != name)
            continue;

        ContenderRun run (config);
        processBlocks (run, blocks);
        std::printf ("%s: %d blocks, %lld frames\n", name.c_str(), blocks,
                     static_cast<long long> (blocks) * config.blockSize);
        return 0;
    }

    std::fprintf (stderr, "no case named %s\n", name.c_str());
    return 2;
}
