/*
 * Builds the grid of measured cases and the text each goes by. A name is the contender's label, a
 * slash and the case name, so the contenders measured on one case differ only before the first
 * slash. Results are matched up by this text, so both parts must stay unique and stable.
 */
#include "bench/BenchmarkConfig.h"

const char* contenderName (ContenderKind kind)
{
    switch (kind)
    {
        case ContenderKind::engine: return "engine";
        case ContenderKind::peer:   return "chorus";
        case ContenderKind::floor:  return "copy";
        case ContenderKind::changes: return "changes";
    }

    return "";
}

std::string BenchmarkConfig::caseName() const
{
    // The rate is cut to a whole number: 44100.0, 32, two channels and no automation give
    // "44100/32/stereo/steady".
    return std::to_string (static_cast<int> (sampleRate)) + "/" + std::to_string (blockSize)
           + (numChannels > 1 ? "/stereo" : "/mono") + (automated ? "/automated" : "/steady");
}

std::string BenchmarkConfig::name() const { return std::string (contenderName (kind)) + "/" + caseName(); }

std::vector<BenchmarkConfig> allBenchmarkConfigs()
{
    // 2 automation states x 2 channel counts x 3 rates x 4 block sizes make 48 cases; three
    // contenders each, plus 24 automated extras, give 168 entries.
    std::vector<BenchmarkConfig> configs;

    for (const auto automated : { false, true })
        for (const auto channels : { 2, 1 })
            for (const auto rate : { 44100.0, 48000.0, 96000.0 })
                for (const auto block : { 32, 128, 512, 2048 })
                {
                    for (const auto kind : { ContenderKind::engine, ContenderKind::peer, ContenderKind::floor })
                        configs.push_back ({ kind, rate, block, channels, automated });

                    // What of the engine's automated cost is the framework's delivery of
                    // the changes; it is part of the engine's figure, as in a host.
                    if (automated)
                        configs.push_back ({ ContenderKind::changes, rate, block, channels, automated });
                }

    return configs;
}
