/*
 * Checks the one-pole smoother that glides a parameter from its current value to a target. Each
 * process call fills a block, leaves the last value in current for the next call, and settles a
 * pending jump through snapFlag. The tests set the fields directly, then look at both the block
 * and the state left behind.
 */
#include "engine/dsp/ParameterSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The coefficient as block processing computes it for a sample rate.
float smoothingCoefficient (float sr)
{
    // 0.25 * sr samples is one period of 4 Hz; at 44.1 kHz this gives about 0.00057.
    return static_cast<float> (1.0 - std::exp (-2.0 * 3.141592653589793 / static_cast<double> (0.25f * sr)));
}

// snapFlag keeps its initial value, which lets the glide run.
ParameterSmoother gliding (float from, float sr = 44100.0f)
{
    ParameterSmoother s;
    s.coefficient = smoothingCoefficient (sr);
    s.sampleRate = sr;
    s.current = from;
    return s;
}
} // namespace

TEST (ParameterSmoother, GlidesFromZeroTowardOneAsAFourHertzOnePole)
{
    auto s = gliding (0.0f);
    std::vector<float> out (2000);
    s.process (1.0f, out.data(), static_cast<int> (out.size()));

    EXPECT_FLOAT_EQ (s.coefficient, 0.00056974107f);
    const float firstSamples[] = { 0.00056974107f, 0.0011391575f, 0.0017082496f };
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ (out[i], firstSamples[i]) << "sample " << i;

    // Half the distance is covered after about 1216 samples.
    EXPECT_LT (out[1215], 0.5f);
    EXPECT_GE (out[1216], 0.5f);
    // The next block carries on from here without a step.
    EXPECT_EQ (s.current, out.back());
}

TEST (ParameterSmoother, FillsTheBlockWithTheTargetWhenAJumpIsPendingOrTheTargetIsReached)
{
    struct Case
    {
        const char* what;
        float current;
        int snapFlag;
    };
    // Only -1 means that no jump is pending.
    const Case cases[] = { { "jump requested", 0.2f, 0 }, { "jump requested by any flag but -1", 0.2f, 7 },
                           { "already at the target", 0.75f, -1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto s = gliding (c.current);
        s.snapFlag = c.snapFlag;
        // No sample should remain at -1, so one left unwritten would show.
        std::vector<float> out (64, -1.0f);
        s.process (0.75f, out.data(), 64);

        for (const auto v : out)
            ASSERT_EQ (v, 0.75f);
        EXPECT_EQ (s.current, 0.75f);
        EXPECT_EQ (s.snapFlag, -1);
    }
}

TEST (ParameterSmoother, AnEmptyBlockWritesNothingButCarriesOutAPendingJump)
{
    auto s = gliding (0.2f);
    s.snapFlag = 0;
    float untouched = -1.0f;
    s.process (0.9f, &untouched, 0);

    EXPECT_EQ (untouched, -1.0f);
    EXPECT_EQ (s.current, 0.9f);
    EXPECT_EQ (s.snapFlag, -1);
}

TEST (ParameterSmoother, MayStallJustShortOfTheTargetAndStayThere)
{
    // Near the target the step falls below half a unit in the last place: the glide
    // stops where single precision leaves it, and only a jump request moves it on.
    auto s = gliding (0.0f);
    std::vector<float> out (48000);
    for (int block = 0; block < 20; ++block)
        s.process (1.0f, out.data(), static_cast<int> (out.size()));

    // Half a unit below 1 is about 3e-8; divided by the coefficient, that is a gap of about 5e-5.
    const auto stalled = s.current;
    EXPECT_LT (stalled, 1.0f);
    EXPECT_GT (stalled, 0.9999f);

    s.process (1.0f, out.data(), 16);
    EXPECT_EQ (out[15], stalled);

    s.snapFlag = 0;
    s.process (1.0f, out.data(), 1);
    EXPECT_EQ (s.current, 1.0f);
}
