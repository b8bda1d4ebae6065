// Block processing through the real processor: the examples that pin its behaviour.

#include "engine/ParameterIDs.h"
#include "tests/engine/support/ProcessorFixture.h"
#include "tests/engine/support/TransportScript.h"
#include "tests/support/AudioChecks.h"
#include "tests/support/DownbeatMeasurement.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using morvane::test::fillWithNoise;
using morvane::test::sameBits;

// At 48000 Hz and 120 bpm this is quarter note 20, far enough from zero that stepping back a
// sample or two stays positive.
constexpr juce::int64 t0 = 480000; // ten seconds in

// Contiguous 512-sample blocks of a host playing from start at 120 bpm.
std::vector<ScriptedBlock> playingFrom (juce::int64 start, int count)
{
    std::vector<ScriptedBlock> blocks;
    for (int b = 0; b < count; ++b)
    {
        ScriptedBlock block;
        block.timeInSamples = start + 512 * b;
        // 24000 samples make a quarter note at 48000 Hz and 120 bpm. The two positions have to
        // agree, so a script that changes the tempo or the rate must not rely on this divisor.
        block.ppq = static_cast<double> (block.timeInSamples) / 24000.0;
        blocks.push_back (block);
    }
    return blocks;
}

// Fills only the input channels and returns the processed buffer, in which the input has been
// overwritten. The same seed gives the same noise, which lets tests feed two fixtures alike or
// rebuild the dry signal.
juce::AudioBuffer<float> render (ProcessorFixture& fixture, int n, int seed)
{
    juce::AudioBuffer<float> block (juce::jmax (fixture.ins, fixture.outs), n);
    fillWithNoise (block, fixture.ins, seed);
    fixture.process (block);
    return block;
}
} // namespace

// Each script edits three contiguous blocks, and only the last one left is judged. The resize
// therefore decides which block that is, and the blocks before it serve as history.
TEST (BlockProcessing, RealignsTheSweepExactlyWhenTheHostGivesCause)
{
    struct Case
    {
        const char* what;
        std::function<void (std::vector<ScriptedBlock>&)> script;
        bool realigns;
    };

    // The second block is expected at 480512. Positions 480511 and 480513 pass as contiguous,
    // while 480510 and 480514 realign. In the last case both blocks report 0, so the second one is
    // 512 samples short of where it should be.
    const Case cases[] = {
        { "first playing block", [] (auto& b) { b.resize (1); }, true },
        { "contiguous positions", [] (auto& b) { b.resize (2); }, false },
        { "position one sample ahead", [] (auto& b) { b.resize (2); b[1].timeInSamples += 1; }, false },
        { "position one sample back", [] (auto& b) { b.resize (2); b[1].timeInSamples -= 1; }, false },
        { "position two samples ahead", [] (auto& b) { b.resize (2); b[1].timeInSamples += 2; }, true },
        { "position two samples back", [] (auto& b) { b.resize (2); b[1].timeInSamples -= 2; }, true },
        { "256 samples after 512 at contiguous positions", [] (auto& b) { b.resize (2); b[1].n = 256; }, true },
        { "playback starts", [] (auto& b) { b.resize (2); b[0].playing = false; }, true },
        { "host stopped, position jumps", [] (auto& b) { b.resize (2); b[0].playing = b[1].playing = false; b[1].timeInSamples = 7; }, false },
        { "tempo changes", [] (auto& b) { b.resize (2); b[1].bpm = 121.0; }, true },
        { "numerator changes", [] (auto& b) { b.resize (2); b[1].change = [] (ProcessorFixture& f) { f.set (ParameterIDs::rateNumerator, 24.0f); }; }, true },
        { "denominator changes", [] (auto& b) { b.resize (2); b[1].change = [] (ProcessorFixture& f) { f.set (ParameterIDs::rateDenominator, 3.0f); }; }, true },
        { "Frequency changes while synced", [] (auto& b) { b.resize (2); b[1].change = [] (ProcessorFixture& f) { f.set (ParameterIDs::frequency, 7.0f); }; }, false },
        { "Sync was off in the previous block", [] (auto& b) {
              // Sync is on in the judged block and off in the one before, with contiguous
              // positions, so the switch itself has to be the cause.
              b.resize (2);
              b[0].change = [] (ProcessorFixture& f) { f.set (ParameterIDs::sync, 0.0f); };
              b[1].change = [] (ProcessorFixture& f) { f.set (ParameterIDs::sync, 1.0f); };
          }, true },
        { "an empty block in between at the next position", [] (auto& b) {
              // The empty block sits at 480512 and takes up no time, so the third block is moved
              // back from 481024 to the same place. The position follows on correctly, and a
              // realignment is expected all the same.
              b.resize (3);
              b[1].n = 0;
              b[2].timeInSamples = b[1].timeInSamples;
          }, true },
        { "host reports no sample position", [] (auto& b) { b.resize (2); b[0].timeInSamples = b[1].timeInSamples = 0; }, true },
    };

    for (const auto& c : cases)
    {
        // Built afresh for each case, because the script changes it.
        auto blocks = playingFrom (t0, 3);
        c.script (blocks);
        EXPECT_EQ (realignsInLastBlock (blocks), c.realigns) << c.what;
    }
}

TEST (BlockProcessing, AHostWithoutASongPositionLeavesTheSweepRunningFreely)
{
    // Playing, but with no quarter-note position (with or without a sample position,
    // which VST3 always carries): there is nothing to realign to, so the sweep runs on
    // at the synced rate as it does with the host stopped, until a position arrives.
    for (const std::optional<juce::int64> samples : { std::optional<juce::int64> {}, std::optional<juce::int64> { 0 } })
    {
        ProcessorFixture playing (2, 2), stopped (2, 2);
        for (auto* f : { &playing, &stopped })
        {
            f->set (ParameterIDs::sync, 1.0f);
            f->set (ParameterIDs::range, 6.0f);
            f->set (ParameterIDs::level, 100.0f);
            f->prepare (48000.0, 512);
        }
        stopped.playHead.set (false, 120.0, 0, 0.0);
        playing.playHead.set (morvane::test::Transport { true, 120.0, samples });

        for (int b = 0; b < 8; ++b)
            ASSERT_TRUE (sameBits (render (stopped, 512, b), render (playing, 512, b)))
                << "block " << b << (samples ? " with" : " without") << " a sample position";

        playing.playHead.set (true, 120.0, t0, static_cast<double> (t0) / 24000.0);
        EXPECT_FALSE (sameBits (render (stopped, 512, 8), render (playing, 512, 8))) << "the first position realigns";
    }
}

TEST (BlockProcessing, APreRollRunsIntoTheDownbeatAsAPlaybackStartedThere)
{
    // A host that reports the pre-roll's negative positions as they are. The sweep
    // realigns once, at the start, and then runs freely through the downbeat. Running
    // freely, the single-precision sweep falls behind or ahead of the song by up to
    // 0.7 % of the cycles it travels (0.002 of a cycle over the bar at +15/14), which
    // this wide, fed-back sweep turns into output differences of up to 0.015; a sweep
    // placed a whole bar later, as the song's first bar, was off by 0.14 to 0.38.
    namespace downbeat = morvane::test::downbeat;
    const auto play = [] (const downbeat::Sweep& sweep, double startQuarter, const juce::AudioBuffer<float>& input)
    {
        ProcessorFixture fixture (2, 2);
        fixture.set (ParameterIDs::sync, 1.0f);
        fixture.set (ParameterIDs::rateNumerator, static_cast<float> (sweep.numeratorIndex));
        fixture.set (ParameterIDs::rateDenominator, static_cast<float> (sweep.denominator));
        fixture.set (ParameterIDs::range, 6.0f);
        fixture.set (ParameterIDs::stereo, 50.0f);
        fixture.set (ParameterIDs::level, 100.0f);
        fixture.set (ParameterIDs::mix, 100.0f);
        fixture.prepare (downbeat::sampleRate, downbeat::blockSize);

        auto output = input;
        const auto start = juce::roundToInt (startQuarter * downbeat::samplesPerQuarter);
        for (int offset = 0; offset < output.getNumSamples(); offset += downbeat::blockSize)
        {
            const auto quarter = static_cast<double> (start + offset) / downbeat::samplesPerQuarter;
            fixture.playHead.set (true, downbeat::bpm, start + offset, quarter, std::floor (quarter / 4.0) * 4.0);
            const auto n = juce::jmin (downbeat::blockSize, output.getNumSamples() - offset);
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, offset, n);
            fixture.process (block);
        }
        return output;
    };

    downbeat::expectEveryPreRollToRunIntoTheDownbeat (play, 2.0e-2f);

    // A realignment to the downbeat itself leaves a cleared sweep where it is.
    const auto at0 = [] (bool playing)
    {
        ScriptedBlock block;
        block.playing = playing;
        return lastBlockOf ({ block });
    };
    EXPECT_TRUE (sameBits (at0 (false), at0 (true)));
}

TEST (BlockProcessing, SyncedRateFollowsTheTempoFraction)
{
    // N/D of a four-beat bar: +8/4 at 120 bpm is 0.25 Hz, -9/3 at 90 bpm is -0.125 Hz.
    // A free-running sweep at "Frequency" -f turns at the same rate f.
    struct Case
    {
        float numeratorIndex, denominator;
        double bpm;
        float frequency;
    };
    // Index 23 stands for +8 and index 7 for -9. A sweep lasts N/D bars: at 120 bpm a bar is 2 s,
    // so 8/4 takes 4 s, or 0.25 Hz. At 90 bpm a bar is 2.67 s, so -9/3 takes 8 s backwards, or
    // -0.125 Hz.
    const Case cases[] = { { 23.0f, 4.0f, 120.0, -0.25f }, { 7.0f, 3.0f, 90.0, 0.125f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "index " << c.numeratorIndex << " / " << c.denominator << " at " << c.bpm);
        ProcessorFixture synced (2, 2), free (2, 2);
        for (auto* f : { &synced, &free })
        {
            f->set (ParameterIDs::range, 6.0f);
            // The host is stopped, so the synced sweep is not realigned to a position and both
            // fixtures run on from the same start.
            f->playHead.set (false, c.bpm, 0, 0.0);
            f->prepare (48000.0, 4096);
        }
        synced.set (ParameterIDs::sync, 1.0f);
        synced.set (ParameterIDs::rateNumerator, c.numeratorIndex);
        synced.set (ParameterIDs::rateDenominator, c.denominator);
        free.set (ParameterIDs::frequency, c.frequency);
        // The comparison below is exact, so the free fixture must really run at this frequency. A
        // value rounded on its way through the parameter would otherwise look like a fault in the
        // synced rate.
        ASSERT_EQ (free.rawParameters().frequency, c.frequency);

        // Both sides get the same noise, since the seed is the block number. The later blocks show
        // that the two sweeps stay together as they go on.
        for (int b = 0; b < 4; ++b)
            ASSERT_TRUE (sameBits (render (free, 4096, b), render (synced, 4096, b))) << "block " << b;
        EXPECT_EQ (synced.processor().hostBpm.load(), static_cast<float> (c.bpm));
    }
}

TEST (BlockProcessing, FirstBlockAfterAClearStartsFromTheTargets)
{
    struct Layout
    {
        int ins, outs;
    };

    for (const auto layout : { Layout { 1, 1 }, Layout { 1, 2 }, Layout { 2, 2 } })
        for (const auto viaReset : { false, true })
        {
            SCOPED_TRACE (testing::Message() << layout.ins << " in, " << layout.outs << (viaReset ? " out, after reset" : " out, after prepare"));
            ProcessorFixture fixture (layout.ins, layout.outs);
            fixture.prepare (44100.0, 256);

            if (viaReset)
            {
                // Some history with other settings first.
                fixture.set (ParameterIDs::mix, 40.0f);
                // Leaves the processor with Mix at 40, so a reset that kept the old value would
                // make the next block glide from there and miss the dry signal.
                render (fixture, 256, 1);
                fixture.processor().reset();
            }

            // Changed after the clear and before the next block, which has to take the new value
            // at once. Mix at 0 must then give the dry signal from the very first sample.
            fixture.set (ParameterIDs::mix, 0.0f);
            juce::AudioBuffer<float> dry (juce::jmax (layout.ins, layout.outs), 256);
            fillWithNoise (dry, layout.ins, 2);
            // Seed 2 again, so the input equals the dry buffer. With a single input, both outputs
            // are compared with channel 0.
            auto wet = render (fixture, 256, 2);
            for (int c = 0; c < wet.getNumChannels(); ++c)
                for (int i = 0; i < 256; ++i)
                    ASSERT_EQ (wet.getSample (c, i), dry.getSample (layout.ins > 1 ? c : 0, i)) << "Mix 0, channel " << c;

            // A second clear, now coming from Mix 0: if the value glided up to 100, some of the
            // dry signal would be heard in the first samples.
            fixture.processor().reset();
            fixture.set (ParameterIDs::mix, 100.0f);
            fixture.set (ParameterIDs::level, 0.0f);
            const auto silent = render (fixture, 256, 3);
            for (int c = 0; c < silent.getNumChannels(); ++c)
                for (int i = 0; i < 256; ++i)
                    ASSERT_EQ (silent.getSample (c, i), 0.0f) << "Mix 100, Level 0, channel " << c;
        }
}

TEST (BlockProcessing, AnEmptyBlockClearsPublishesTheTempoAndRendersNothing)
{
    ProcessorFixture fixture (2, 2);
    fixture.set (ParameterIDs::level, 0.0f); // the output is then (1 - mix) * dry
    fixture.prepare (44100.0, 64);
    render (fixture, 64, 1);

    // Leaves a clear waiting, which the empty block has to use up. If it were still waiting at the
    // next block, Mix would jump to 0 there and the first sample would be 1.
    fixture.processor().reset();
    fixture.playHead.set (true, 97.0, 0, 0.0);
    juce::AudioBuffer<float> empty (2, 0);
    fixture.process (empty);
    EXPECT_EQ (fixture.processor().hostBpm.load(), 97.0f);

    // The clear made Mix jump to 100 in the empty block; the next one glides toward 0.
    fixture.set (ParameterIDs::mix, 0.0f);
    // With an input of 1 the output is 1 - mix. Above 0 in the first sample means that the glide
    // has begun, and below 0.04 in the last that Mix is still over 96 after 64 samples.
    const auto block = fixture.processConstant (64, 1.0f);
    EXPECT_GT (block.getSample (0, 0), 0.0f);
    EXPECT_LT (block.getSample (0, 0), 0.001f);
    EXPECT_LT (block.getSample (0, 63), 0.04f);
}

TEST (BlockProcessing, PublishesTheHostTempoOr120)
{
    ProcessorFixture fixture (2, 2);
    fixture.prepare (44100.0, 64);

    fixture.playHead.set (false, 87.5, 0, 0.0);
    fixture.processConstant (64, 0.0f);
    EXPECT_EQ (fixture.processor().hostBpm.load(), 87.5f);

    fixture.playHead.change ([] (auto& transport) { transport.bpm.reset(); });
    fixture.processConstant (64, 0.0f);
    EXPECT_EQ (fixture.processor().hostBpm.load(), 120.0f) << "no tempo";

    fixture.playHead.set (false, 87.5, 0, 0.0);
    fixture.processConstant (64, 0.0f);
    fixture.playHead.reportNoPosition();
    fixture.processConstant (64, 0.0f);
    EXPECT_EQ (fixture.processor().hostBpm.load(), 120.0f) << "no position";

    fixture.playHead.set (false, 87.5, 0, 0.0);
    fixture.processConstant (64, 0.0f);
    fixture.setPlayHeadConnected (false);
    fixture.processConstant (64, 0.0f);
    EXPECT_EQ (fixture.processor().hostBpm.load(), 120.0f) << "no play head";
}

TEST (BlockProcessing, ChannelLayoutsFeedAndRenderTheRightChannels)
{
    // Mono in, stereo out: both sides from the one input; with "Stereo" at 0 they are equal.
    ProcessorFixture monoToStereo (1, 2);
    monoToStereo.prepare (48000.0, 512);
    for (int b = 0; b < 8; ++b)
    {
        // Only channel 0 receives noise, so equal outputs show that the second side is fed from
        // the one input and not from its own empty channel.
        const auto out = render (monoToStereo, 512, b);
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (out.getSample (0, i), out.getSample (1, i));
    }

    monoToStereo.set (ParameterIDs::stereo, 60.0f);
    // One differing sample is enough here, so a single block will do even if the new setting takes
    // effect gradually.
    const auto spread = render (monoToStereo, 512, 9);
    EXPECT_FALSE (sameBits (channelOf (spread, 0), channelOf (spread, 1)));

    // Mono to mono renders the left side of the same processor in stereo.
    ProcessorFixture mono (1, 1), stereo (1, 2);
    // Set before prepare and alike for both, so the two differ only in their number of outputs.
    for (auto* f : { &mono, &stereo })
    {
        f->set (ParameterIDs::stereo, 60.0f);
        f->prepare (48000.0, 512);
    }
    for (int b = 0; b < 4; ++b)
    {
        const auto left = render (mono, 512, b);
        const auto both = render (stereo, 512, b);
        ASSERT_TRUE (sameBits (left, channelOf (both, 0)));
    }
}
