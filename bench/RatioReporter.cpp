/*
 * Collects the median time of each benchmark while the console report is printed, then sets the
 * contenders side by side. ReportRuns() fills a map keyed by benchmark name, and printSummary()
 * reads it, so the summary belongs after the run.
 */
#include "bench/RatioReporter.h"

#include <cstdio>

RatioReporter::RatioReporter (std::vector<BenchmarkConfig> configsToReport)
    : configs (std::move (configsToReport))
{
}

void RatioReporter::ReportRuns (const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns (runs);

    for (const auto& run : runs)
    {
        // Nine repetitions yield several aggregates; only the median is kept, as it resists single
        // slow runs.
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;

        const auto frames = run.counters.find ("frames");
        // Time per block over frames per block: 5120 ns for 512 frames is 10 ns per frame. The
        // function name carries no repetition or minimum-time suffix, so it equals
        // BenchmarkConfig::name().
        if (frames != run.counters.end() && frames->second.value > 0.0)
            medianNanosecondsPerFrame[run.run_name.function_name] = run.GetAdjustedRealTime() / frames->second.value;
    }
}

void RatioReporter::printSummary() const
{
    std::printf ("\nMedian ns per frame (a stereo frame is one sample of both channels)\n");
    std::printf ("%-32s %10s %10s %10s %14s\n", "case", "engine", "chorus", "copy", "engine/chorus");

    const auto find = [this] (const std::string& name)
    {
        const auto found = medianNanosecondsPerFrame.find (name);
        return found != medianNanosecondsPerFrame.end() ? found->second : -1.0;
    };

    double headline = -1.0;

    for (const auto& config : configs)
    {
        if (config.kind != ContenderKind::engine)
            continue;

        const auto engine = find (config.name());
        const auto peer = find (std::string (contenderName (ContenderKind::peer)) + "/" + config.caseName());
        const auto copy = find (std::string (contenderName (ContenderKind::floor)) + "/" + config.caseName());
        // A benchmark filter can leave cases out, which find() reports as -1. The row needs engine
        // and peer, and a zero peer would divide by zero; a missing copy is merely printed as
        // -1.00.
        if (engine < 0.0 || peer <= 0.0)
            continue;

        std::printf ("%-32s %10.2f %10.2f %10.2f %14.3f\n", config.caseName().c_str(), engine, peer, copy, engine / peer);

        if (config.sampleRate == 48000.0 && config.blockSize == 512 && config.numChannels == 2 && ! config.automated)
            headline = engine / peer;
    }

    if (headline > 0.0)
        std::printf ("engine/chorus: %.3f\n", headline);
}
