// Through the built VST3, as a DAW plays it: with "Sync" on the sweep runs at a
// fraction of the host's bar and realigns to the song position when the host gives
// cause. A realignment is what a stopped transport leaves out, so a block realigns
// exactly when it sounds different from the same block with the transport stopped.

#include "tests/support/AudioChecks.h"
#include "tests/support/DownbeatMeasurement.h"
#include "tests/support/HostedPlugin.h"
#include "tests/support/TestSignal.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace
{
using morvane::test::fillWithNoise;
using morvane::test::HostedPlugin;
using morvane::test::sameBits;
using morvane::test::Transport;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** One block of a session: the transport the host reports, or no play head at all. */
struct HostBlock
{
    Transport transport;
    bool noPlayHead = false;
    std::function<void (HostedPlugin&)> change = {};
};

float numeratorIndex (int index) { return static_cast<float> (index) / 31.0f; }
float denominator (int d) { return static_cast<float> (d - 1) / 15.0f; }

/** Playing at 120 bpm, one block after another from ten seconds in. */
std::vector<HostBlock> playing (int count)
{
    std::vector<HostBlock> blocks;
    for (int b = 0; b < count; ++b)
    {
        const juce::int64 t = 480000 + blockSize * b;
        blocks.push_back ({ Transport { true, 120.0, t, static_cast<double> (t) / 24000.0 } });
    }
    return blocks;
}

/** A fresh instance, synced at +8/4 with the widest sweep and only the wet signal. */
juce::AudioBuffer<float> lastBlockOf (const std::vector<HostBlock>& blocks, bool lastStopped = false)
{
    HostedPlugin plugin;
    plugin.setLayout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());
    plugin.setParameter ("Sync", 1.0f);
    plugin.setParameter ("Rate N", numeratorIndex (23));
    plugin.setParameter ("Rate D", denominator (4));
    plugin.setParameter ("Range", 1.0f);
    plugin.setParameter ("Level", 1.0f);
    plugin.setParameter ("Mix", 1.0f);
    plugin.prepare (sampleRate, blockSize);

    juce::AudioBuffer<float> audio;
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        if (blocks[b].change)
            blocks[b].change (plugin);

        if (blocks[b].noPlayHead)
            plugin.removePlayHead();
        else
        {
            auto transport = blocks[b].transport;
            transport.isPlaying = transport.isPlaying && ! (lastStopped && b + 1 == blocks.size());
            plugin.setTransport (transport);
        }

        audio.setSize (2, blockSize);
        fillWithNoise (audio, 2, static_cast<int> (b));
        plugin.process (audio);
    }
    return audio;
}

bool realignsInLastBlock (const std::vector<HostBlock>& blocks)
{
    return ! sameBits (lastBlockOf (blocks, true), lastBlockOf (blocks));
}
} // namespace

TEST (TempoSyncThroughHost, TheSweepRunsAtAFractionOfTheHostsBar)
{
    // Stopped, so nothing realigns: +8/4 at 120 bpm and +4/4 at 60 bpm are both one
    // sweep every four seconds; +8/4 at 60 bpm is half as fast.
    const auto session = [] (double bpm, int index, int d)
    {
        std::vector<HostBlock> blocks (8, HostBlock { Transport { false, bpm, 0, 0.0 } });
        blocks[0].change = [index, d] (HostedPlugin& p)
        {
            p.setParameter ("Rate N", numeratorIndex (index));
            p.setParameter ("Rate D", denominator (d));
        };
        return lastBlockOf (blocks);
    };

    const auto at120 = session (120.0, 23, 4);
    EXPECT_TRUE (sameBits (at120, session (60.0, 19, 4)));
    EXPECT_FALSE (sameBits (at120, session (60.0, 23, 4)));
}

TEST (TempoSyncThroughHost, RealignsWhenTheHostGivesCauseAndOnlyThen)
{
    struct Case
    {
        const char* what;
        std::function<void (std::vector<HostBlock>&)> script;
        bool realigns;
    };

    const Case cases[] = {
        { "playback starts", [] (auto& b) { b.resize (1); }, true },
        { "playing on", [] (auto&) {}, false },
        { "position jumps by two samples", [] (auto& b) { *b[1].transport.timeInSamples += 2; }, true },
        { "position jumps back a bar", [] (auto& b) { *b[1].transport.timeInSamples -= 96000; }, true },
        { "tempo changes", [] (auto& b) { b[1].transport.bpm = 126.0; }, true },
        { "Frequency moves while synced", [] (auto& b) { b[1].change = [] (HostedPlugin& p) { p.setParameter ("Frequency", 0.9f); }; }, false },
        { "numerator changes", [] (auto& b) { b[1].change = [] (HostedPlugin& p) { p.setParameter ("Rate N", numeratorIndex (25)); }; }, true },
        { "stopped host jumps", [] (auto& b) { for (auto& x : b) x.transport.isPlaying = false; *b[1].transport.timeInSamples = 3; }, false },
        { "no play head", [] (auto& b) { b[0].noPlayHead = b[1].noPlayHead = true; }, false },
        { "playback after no play head", [] (auto& b) { b[0].noPlayHead = true; }, true },
        // VST3 always carries a sample position: a host that has none reaches the
        // plug-in at 0 in every block, which looks like a jump back by a block each
        // time; without a quarter-note position there is still nothing to realign to.
        { "host with no position", [] (auto& b) {
              for (auto& x : b)
                  x.transport = Transport { true, 120.0, std::nullopt, std::nullopt };
          }, false },
    };

    for (const auto& c : cases)
    {
        auto blocks = playing (2);
        c.script (blocks);
        EXPECT_EQ (realignsInLastBlock (blocks), c.realigns) << c.what;
    }
}

TEST (TempoSyncThroughHost, APreRollRunsIntoTheDownbeatAsAPlaybackStartedThere)
{
    // The framework's VST3 wrapper hands the plug-in every negative sample position as
    // 0 but the quarter-note position as it is, so the sweep realigns in every block
    // of the pre-roll, each time to the phase of the song position that block starts at.
    namespace downbeat = morvane::test::downbeat;
    const auto play = [] (const downbeat::Sweep& sweep, double startQuarter, const juce::AudioBuffer<float>& input)
    {
        HostedPlugin plugin;
        plugin.setLayout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());
        for (const auto& [name, value] : downbeat::hostSettings (sweep))
            plugin.setParameter (name, value);
        plugin.prepare (downbeat::sampleRate, downbeat::blockSize);

        const auto start = juce::roundToInt (startQuarter * downbeat::samplesPerQuarter);
        plugin.setTransport ({ true, downbeat::bpm, start, startQuarter });
        auto output = input;
        plugin.processInBlocks (output, downbeat::blockSize);
        return output;
    };

    downbeat::expectEveryPreRollToRunIntoTheDownbeat (play, 1.0e-2f);
}
