/*
 * Prints the usual console output while keeping each benchmark's median cost per frame, then sets
 * the contenders side by side. Results are stored under the full benchmark name, and the summary
 * rebuilds those names from the configurations to join the contenders of one case into a row. The
 * summary reads only what has been stored, so it belongs after the run.
 */
#include "bench/RatioReporter.h"

#include <cstdio>
#include <vector>

RatioReporter::RatioReporter (std::vector<BenchmarkConfig> configsToReport)
    : configs (std::move (configsToReport))
{
}

void RatioReporter::ReportRuns (const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns (runs);

    for (const auto& run : runs)
    {
        // Single repetitions and the other aggregates, such as mean and deviation, are passed
        // over.
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;

        const auto frames = run.counters.find ("frames");
        // The function name leaves out suffixes such as the repetition count, so it equals the
        // configuration's name. The time is in the benchmark's unit, nanoseconds here: 5120 ns for
        // 512 frames is stored as 10.
        if (frames != run.counters.end() && frames->second.value > 0.0)
            medianNanosecondsPerFrame[run.run_name.function_name] = run.GetAdjustedRealTime() / frames->second.value;
    }
}

void RatioReporter::printSummary() const
{
    const auto find = [this] (const std::string& name)
    {
        const auto found = medianNanosecondsPerFrame.find (name);
        // A negative cost cannot be measured, so -1 marks a case that did not run, for instance
        // one filtered out on the command line.
        return found != medianNanosecondsPerFrame.end() ? found->second : -1.0;
    };

    struct Row
    {
        // Points into the reporter's own list, which stays unchanged while the rows are in use.
        const BenchmarkConfig* config;
        double engine, peer, copy, changes;
        double ratio() const { return engine / peer; }
    };

    std::vector<Row> rows;
    for (const auto& config : configs)
    {
        // One row per engine entry; the other contenders are looked up through its case name.
        if (config.kind != ContenderKind::engine)
            continue;

        const Row row { &config, find (config.name()),
                        find (std::string (contenderName (ContenderKind::peer)) + "/" + config.caseName()),
                        find (std::string (contenderName (ContenderKind::floor)) + "/" + config.caseName()),
                        find (std::string (contenderName (ContenderKind::changes)) + "/" + config.caseName()) };
        // A row needs both sides of the ratio, and a peer above zero keeps the division defined.
        // The copy and changes figures may be missing.
        if (row.engine >= 0.0 && row.peer > 0.0)
            rows.push_back (row);
    }

    // The largest ratio among the cases run with steady, or with automated, parameters.
    const auto worst = [&rows] (bool automated) -> const Row*
    {
        // Stays null when no row matches. On equal ratios the earlier row is kept.
        const Row* found = nullptr;
        for (const auto& row : rows)
            if (row.config->automated == automated && (found == nullptr || row.ratio() > found->ratio()))
                found = &row;
        return found;
    };
    const Row* const worstSteady = worst (false);
    const Row* const worstAutomated = worst (true);

    std::printf ("\nMedian ns per frame (a stereo frame is one sample of both channels); \"changes\" is the part of\n"
                 "the engine's automated figure that the framework spends delivering the parameter changes\n");
    std::printf ("%-32s %10s %10s %10s %10s %14s\n", "case", "engine", "chorus", "copy", "changes", "engine/chorus");

    const Row* headline = nullptr;
    for (const auto& row : rows)
    {
        const auto& config = *row.config;
        // Steady cases have no changes entry, so their column keeps the dash.
        char changes[32] = "-";
        if (row.changes >= 0.0)
            std::snprintf (changes, sizeof changes, "%.2f", row.changes);
        // The worst rows are recognised by address, so rows must not grow or be reordered once the
        // pointers are taken.
        std::printf ("%-32s %10.2f %10.2f %10.2f %10s %14.3f%s\n", config.caseName().c_str(), row.engine, row.peer, row.copy,
                     changes, row.ratio(), (&row == worstSteady || &row == worstAutomated) ? "  (worst)" : "");

        if (config.sampleRate == 48000.0 && config.blockSize == 512 && config.numChannels == 2 && ! config.automated)
            headline = &row;
    }

    if (worstSteady != nullptr)
        std::printf ("worst steady: %.3f\n", worstSteady->ratio());
    if (worstAutomated != nullptr)
        std::printf ("worst automated: %.3f\n", worstAutomated->ratio());
    if (headline != nullptr)
        std::printf ("engine/chorus: %.3f\n", headline->ratio());
}
