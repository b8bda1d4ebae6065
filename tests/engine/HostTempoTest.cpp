// Hosts that report a tempo which is no tempo: 0, negative, infinite, not a number,
// or beyond single precision either way; and song positions that are no positions.

#include "engine/ParameterIDs.h"
#include "tests/engine/reference/ReferenceProcessor.h"
#include "tests/engine/support/ProcessorFixture.h"
#include "tests/engine/support/TransportScript.h"
#include "tests/support/AudioChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using morvane::test::allFinite;
using morvane::test::fillWithNoise;
using morvane::test::sameBits;

const double badTempos[] = { 0.0, -120.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 1.0e300, 3.0e38, 2.0e6, 1.0e-300 };

std::vector<ScriptedBlock> playingAt (std::initializer_list<double> tempos)
{
    std::vector<ScriptedBlock> blocks;
    juce::int64 t = 96000;
    for (const auto bpm : tempos)
    {
        ScriptedBlock block;
        block.bpm = bpm;
        block.timeInSamples = t;
        block.ppq = static_cast<double> (t) / 24000.0;
        blocks.push_back (block);
        t += block.n;
    }
    return blocks;
}

bool stateIsFinite (const reference::ReferenceProcessor& r)
{
    for (const auto& s : r.smoothers)
        if (! std::isfinite (s.current))
            return false;
    for (const auto& ramp : r.ramps)
        if (! std::isfinite (ramp.phase) || (ramp.pendingResync && ! std::isfinite (*ramp.pendingResync)))
            return false;
    for (const auto& v : r.voices)
    {
        if (! std::isfinite (v.lastOut) || ! std::isfinite (v.dcState))
            return false;
        for (const auto x : v.buffer)
            if (! std::isfinite (x))
                return false;
    }
    return true;
}

/** The processor and the reference side by side, synced fast with strong feedback;
    each block is checked bit for bit against the reference, whose state must stay
    finite. */
class CheckedAgainstTheModel
{
public:
    CheckedAgainstTheModel()
    {
        fixture.set (ParameterIDs::sync, 1.0f);
        fixture.set (ParameterIDs::rateNumerator, 31.0f);
        fixture.set (ParameterIDs::rateDenominator, 1.0f);
        fixture.set (ParameterIDs::feedback, 95.0f);
        fixture.prepare (48000.0, blockSize);
        model.prepare (48000.0, blockSize);
    }

    /** One playing block at the tempo and quarter note, the next sample position on. */
    void play (double bpm, double quarter)
    {
        fixture.playHead.set (true, bpm, timeInSamples, quarter);
        juce::AudioBuffer<float> block (2, blockSize);
        fillWithNoise (block, 2, seed++);
        juce::AudioBuffer<float> expected (block);
        const auto raw = fixture.rawParameters();
        fixture.process (block);
        model.process (expected.getArrayOfWritePointers(), 2, 2, blockSize, raw, &fixture.playHead);

        ASSERT_TRUE (sameBits (expected, block));
        ASSERT_TRUE (allFinite (block));
        ASSERT_TRUE (stateIsFinite (model));
        timeInSamples += blockSize;
    }

    /** The quarter note of the next block at 120 bpm. */
    double quarterAtTheNextBlock() const { return static_cast<double> (timeInSamples) / 24000.0; }

    float phase() const { return model.ramps[0].phase; }

    static constexpr int blockSize = 256;

private:
    ProcessorFixture fixture { 2, 2 };
    reference::ReferenceProcessor model;
    juce::int64 timeInSamples = 0;
    int seed = 0;
};
} // namespace

TEST (HostTempo, ATempoThatIsNoTempoActsAs120)
{
    // Same output, bit for bit, as a host that says 120 in those blocks; the tempo
    // change when a real tempo returns realigns as usual.
    for (const auto bad : badTempos)
    {
        SCOPED_TRACE (testing::Message() << "bpm " << bad);
        const auto withBad = playingAt ({ 120.0, bad, bad, 100.0 });
        const auto with120 = playingAt ({ 120.0, 120.0, 120.0, 100.0 });

        for (size_t length = 2; length <= withBad.size(); ++length)
        {
            const std::vector<ScriptedBlock> a (withBad.begin(), withBad.begin() + static_cast<long> (length));
            const std::vector<ScriptedBlock> b (with120.begin(), with120.begin() + static_cast<long> (length));
            const auto out = lastBlockOf (a);
            EXPECT_TRUE (allFinite (out));
            EXPECT_TRUE (sameBits (lastBlockOf (b), out)) << "block " << length;
        }
    }
}

TEST (HostTempo, PublishesNoTempoAs120)
{
    for (const auto bad : badTempos)
    {
        ProcessorFixture fixture (2, 2);
        fixture.prepare (44100.0, 64);
        fixture.playHead.set (true, bad, 0, 0.0);
        fixture.processConstant (64, 0.1f);
        EXPECT_EQ (fixture.processor().hostBpm.load(), 120.0f) << "bpm " << bad;
    }
}

TEST (HostTempo, ARealignmentWithoutATempoWaitsForTheFirstBlockWithOne)
{
    for (const auto bad : badTempos)
    {
        SCOPED_TRACE (testing::Message() << "bpm " << bad);
        // Playback starts with no usable tempo: nothing to realign to yet.
        EXPECT_FALSE (realignsInLastBlock (playingAt ({ bad })));
        EXPECT_FALSE (realignsInLastBlock (playingAt ({ bad, bad })));
        // The first block that has one catches up, even at the same rate.
        EXPECT_TRUE (realignsInLastBlock (playingAt ({ bad, 120.0 })));
        EXPECT_FALSE (realignsInLastBlock (playingAt ({ bad, 120.0, 120.0 })));
    }
}

TEST (HostTempo, LeavesNothingThatIsNotANumberInTheSignalPath)
{
    // The processor matches the reference bit for bit, and the reference's state
    // (smoothers, phases, delay lines) stays finite through every bad tempo.
    CheckedAgainstTheModel run;
    for (const auto bad : badTempos)
        for (const auto bpm : { bad, bad, 133.0 })
        {
            SCOPED_TRACE (testing::Message() << "bpm " << bpm);
            run.play (bpm, run.quarterAtTheNextBlock());
            if (testing::Test::HasFatalFailure())
                return;
        }
}

TEST (HostTempo, ASongPositionThatIsNoPositionLeavesTheSweepRunning)
{
    // Not a number, or absurdly far from the song's start either way: the sweep
    // realigns to it when it can be computed and waits otherwise, but it never stops.
    const double badQuarters[] = { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(), 1.0e300, -1.0e300,
                                   std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), -1.0e15 };

    for (const auto quarter : badQuarters)
    {
        SCOPED_TRACE (testing::Message() << "quarter note " << quarter);
        CheckedAgainstTheModel run;
        auto previous = -1.0f;
        for (int b = 0; b < 4; ++b)
        {
            run.play (120.0, quarter);
            if (testing::Test::HasFatalFailure())
                return;
            EXPECT_NE (run.phase(), previous) << "block " << b;
            EXPECT_TRUE (run.phase() >= 0.0f && run.phase() <= 1.0f) << "block " << b;
            previous = run.phase();
        }
    }
}
