/*
 * Checks the three phases and windows a ramp writes per sample, and the state it carries from one
 * block to the next. The tests set the ramp's members directly, run a block through a shared
 * helper and compare the output samples. Where it matters, they also look at the stored phase or
 * the pending realignment left behind.
 */
#include "engine/dsp/ThreePhaseRamp.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// The fill value -9 lies outside the range of any phase or window, so a sample the ramp fails to
// write cannot pass for a result.
struct RampOutput
{
    std::vector<float> phase[3], window[3];

    explicit RampOutput (int n)
    {
        for (int k = 0; k < 3; ++k)
        {
            phase[k].assign (static_cast<size_t> (n), -9.0f);
            window[k].assign (static_cast<size_t> (n), -9.0f);
        }
    }
};

// The block is as long as the rate vector. The ramp is taken by reference, so its phase and
// pending realignment can be inspected after the call.
RampOutput run (ThreePhaseRamp& ramp, const std::vector<float>& rate, const float* offset = nullptr)
{
    const auto n = static_cast<int> (rate.size());
    RampOutput out (n);
    ramp.process (rate.data(), offset, out.phase[0].data(), out.phase[1].data(), out.phase[2].data(),
                  out.window[0].data(), out.window[1].data(), out.window[2].data(), n);
    return out;
}

ThreePhaseRamp rampAt (float sampleRate)
{
    ThreePhaseRamp ramp;
    ramp.increment = 1.0f / sampleRate;
    return ramp;
}
} // namespace

TEST (ThreePhaseRamp, StartsFromPhaseZeroWithTheThreeWindowsOfAClearedEngine)
{
    auto ramp = rampAt (44100.0f);
    const auto out = run (ramp, { 1.0f });

    EXPECT_EQ (out.phase[0][0], 0.0f);
    EXPECT_EQ (out.phase[1][0], 0.333333f);
    EXPECT_EQ (out.phase[2][0], 0.666666f);
    EXPECT_EQ (out.window[0][0], 0.0f);
    EXPECT_FLOAT_EQ (out.window[1][0], 0.5833325f);
    EXPECT_FLOAT_EQ (out.window[2][0], 0.583335f);
}

TEST (ThreePhaseRamp, WindowsAreClosedNearTheWrapAndOpenAtTheMiddle)
{
    struct Case
    {
        float phase, window;
    };
    // The window rises from 0.1 to 0.5 and falls back by 0.9: phase 0.3 gives (0.3 - 0.1) * 2.5 =
    // 0.5, while 0.05 would give -0.125 and is held at 0.
    const Case cases[] = { { 0.05f, 0.0f }, { 0.1f, 0.0f }, { 0.3f, 0.5f }, { 0.5f, 1.0f }, { 0.7f, 0.5f }, { 0.95f, 0.0f } };

    for (const auto& c : cases)
    {
        auto ramp = rampAt (44100.0f);
        ramp.phase = c.phase;
        EXPECT_NEAR (run (ramp, { 0.0f }).window[0][0], c.window, 1.0e-6f) << "phase " << c.phase;
    }
}

TEST (ThreePhaseRamp, RealignsToTheSongPositionInCyclesOfTheFirstRate)
{
    struct Case
    {
        double positionSeconds;
        float rate; // oscillator cycles per second
        float phase;
    };
    // 0.25 Hz set rate turns the oscillator at 0.0833333 Hz: 1.5 s is an eighth of a cycle.
    // Before the song's start (a pre-roll) the phase is the one that reaches the
    // downbeat on phase 0: 1.5 s early is seven eighths.
    const Case cases[] = { { 0.0, 0.0833333f, 0.0f },     { 1.5, 0.0833333f, 0.125f },   { 1.5, -0.0833333f, 0.875f },
                           { 13.5, 0.0833333f, 0.125f },  { -1.5, 0.0833333f, 0.875f },  { -1.5, -0.0833333f, 0.125f },
                           { -13.5, 0.0833333f, 0.875f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.positionSeconds << " s at " << c.rate << " Hz");
        auto ramp = rampAt (48000.0f);
        // A start away from every expected phase, so that a realignment that never happens cannot
        // pass.
        ramp.phase = 0.4f;
        // The position is in samples: 1.5 s is 72000 here, and 72000 / 48000 * 0.0833333 gives the
        // eighth of a cycle.
        ramp.pendingResync = c.positionSeconds * 48000.0;

        // The second rate of the block plays no part in the realignment.
        const auto out = run (ramp, { c.rate, 5.0f });
        EXPECT_NEAR (out.phase[0][0], c.phase, 1.0e-5f);
        EXPECT_FALSE (ramp.pendingResync);
    }
}

TEST (ThreePhaseRamp, AnEmptyBlockKeepsARealignmentForTheNextSample)
{
    auto ramp = rampAt (48000.0f);
    ramp.pendingResync = 1.5 * 48000.0;
    float unused = 0.0f;
    ramp.process (&unused, nullptr, &unused, &unused, &unused, &unused, &unused, &unused, 0);
    EXPECT_EQ (ramp.pendingResync, 1.5 * 48000.0);

    EXPECT_NEAR (run (ramp, { 0.0833333f }).phase[0][0], 0.125f, 1.0e-5f);
}

TEST (ThreePhaseRamp, ANegativeRateWrapsBelowZeroToJustBelowOne)
{
    auto ramp = rampAt (100.0f);
    // One cycle per second at 100 Hz steps by -0.01 per sample, so the second sample is -0.01 + 1
    // = 0.99.
    const auto out = run (ramp, { -1.0f, -1.0f });

    EXPECT_EQ (out.phase[0][0], 0.0f);
    EXPECT_FLOAT_EQ (out.phase[0][1], 0.99f);
    EXPECT_EQ (out.window[0][1], 0.0f);
}

TEST (ThreePhaseRamp, TheOffsetMovesEveryPhaseButNeverTheStoredOne)
{
    auto ramp = rampAt (100.0f);
    const std::vector<float> offset { 1.0f, -1.0f };
    const auto out = run (ramp, { 10.0f, 10.0f }, offset.data());

    EXPECT_EQ (out.phase[0][0], 0.5f);       // half a cycle ahead
    EXPECT_FLOAT_EQ (out.phase[0][1], 0.6f); // 0.1 + (-0.5), wrapped
    // Two steps of 10 / 100 from zero; had the offset leaked into the stored phase, it would add
    // up from block to block.
    EXPECT_FLOAT_EQ (ramp.phase, 0.2f);
}
