/*
 * Renders short synthetic blocks through the delay engine and reads both the output and the
 * engine's open state: ramp phases, voice write positions and pending realignments. EngineBlock
 * owns the arrays for one call and hands them over. The rendering tests prepare an engine and then
 * clear it, because prepare alone keeps the ramp phases. The parameterised suites repeat a test
 * for several ways of rendering the voices. The grouped ways run next to a plain engine with the
 * same settings, block after block, so both carry their state along in step.
 */
#include "engine/dsp/DelayEngine.h"
#include "tests/support/AudioChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using morvane::test::sameBits;

/** Arrays for one engine block, with constant controls. */
struct EngineBlock
{
    std::vector<float> left, right, rate, range, feedback, stereo, outLeft, outRight;

    // The outputs start at -9, far outside the input's -0.5 to 0.499, so an output that the engine
    // left alone can be told from one it filled with silence.
    EngineBlock (int n, float setRate, float rangeValue = 0.5f, float feedbackValue = 0.5f, float stereoValue = 0.0f)
        : left (static_cast<size_t> (n)), right (static_cast<size_t> (n)), rate (static_cast<size_t> (n), setRate),
          range (static_cast<size_t> (n), rangeValue), feedback (static_cast<size_t> (n), feedbackValue),
          stereo (static_cast<size_t> (n), stereoValue), outLeft (static_cast<size_t> (n), -9.0f),
          outRight (static_cast<size_t> (n), -9.0f)
    {
        for (size_t i = 0; i < left.size(); ++i)
        {
            // A fixed pattern makes every run alike. For i = 1 the left sample is 0.919 - 0.5 =
            // 0.419 and the right 0.729 - 0.5 = 0.229.
            left[i] = static_cast<float> ((i * 7919) % 1000) / 1000.0f - 0.5f;
            right[i] = static_cast<float> ((i * 104729) % 1000) / 1000.0f - 0.5f;
        }
    }

    void through (DelayEngine& engine, bool stereoChannels)
    {
        engine.process (left.data(), stereoChannels ? right.data() : nullptr, rate.data(), range.data(), feedback.data(),
                        stereo.data(), outLeft.data(), stereoChannels ? outRight.data() : nullptr, static_cast<int> (left.size()));
    }
};
} // namespace

TEST (DelayEngine, StartsSilentAfterAClear)
{
    DelayEngine engine;
    engine.prepare (44100.0f, 64);
    engine.clear();
    EngineBlock block (2, 1.0f);
    block.through (engine, true);

    // The first input sample is -0.5 on both channels, so an exact 0 here shows that the output
    // comes from the cleared delay and not straight from the input.
    EXPECT_EQ (block.outLeft[0], 0.0f);
    EXPECT_EQ (block.outRight[0], 0.0f);
}

TEST (DelayEngine, ScalesTheRateToAThirdInPlace)
{
    DelayEngine engine;
    engine.prepare (48000.0f, 16);
    engine.clear();
    EngineBlock block (16, 3.0f);
    block.through (engine, false);

    // The engine overwrites the caller's rate array: 3 Hz becomes 0.999999 Hz. Each of the 16
    // samples then adds that rate over the sample rate to the phase, about 0.000333 in all.
    EXPECT_EQ (block.rate[0], 3.0f * 0.333333f);
    EXPECT_FLOAT_EQ (engine.leftRamp.phase, 16.0f * 0.999999f / 48000.0f);
}

TEST (DelayEngine, HandsARealignmentToBothRampsEvenInAnEmptyBlock)
{
    DelayEngine engine;
    engine.prepare (48000.0f, 16);
    engine.clear();
    engine.pendingResync = 72000.0;

    // With no samples there is no phase to set, so the realignment has to move from the engine to
    // the ramps and wait there. The right ramp gets it in a mono block too, which keeps both
    // channels together when stereo follows.
    EngineBlock empty (0, 0.75f);
    empty.through (engine, false);
    EXPECT_FALSE (engine.pendingResync);
    EXPECT_EQ (engine.leftRamp.pendingResync, 72000.0);
    EXPECT_EQ (engine.rightRamp.pendingResync, 72000.0);

    // 1.5 s at a set rate of 0.25 Hz: an eighth of the oscillator's cycle.
    EngineBlock block (1, 0.25f);
    block.through (engine, true);
    EXPECT_NEAR (engine.leftRamp.phase, 0.125f, 1.0e-5f);
    EXPECT_NEAR (engine.rightRamp.phase, 0.125f, 1.0e-5f);
}

TEST (DelayEngine, WithoutARightChannelLeavesTheRightRampAndVoicesAlone)
{
    DelayEngine engine;
    engine.prepare (48000.0f, 256);
    engine.clear();
    EngineBlock block (256, 2.0f);
    block.through (engine, false);

    EXPECT_EQ (engine.rightRamp.phase, 0.0f);
    // The voices from index 3 up render the right channel, so a mono block must not move them.
    for (int v = 3; v < DelayEngine::numVoices; ++v)
    {
        EXPECT_EQ (engine.voices[v].writeIndex, 0);
        EXPECT_EQ (engine.voices[v].lastOut, 0.0f);
    }
    EXPECT_EQ (block.outRight[0], -9.0f);
    EXPECT_EQ (engine.voices[0].writeIndex, 256);
}

TEST (DelayEngine, PreparingAgainRestartsTheVoicesAndKeepsThePhases)
{
    DelayEngine engine;
    engine.prepare (48000.0f, 512);
    engine.clear();
    EngineBlock block (512, 5.0f);
    block.through (engine, true);
    // Copies, taken before the second prepare. At 5/3 Hz the 512 samples have moved the phase to
    // about 0.018, so a kept phase can be told from one reset to 0.
    const auto left = engine.leftRamp.phase, right = engine.rightRamp.phase;

    engine.prepare (96000.0f, 1024);
    EXPECT_EQ (engine.leftRamp.phase, left);
    EXPECT_EQ (engine.rightRamp.phase, right);
    EXPECT_EQ (engine.leftRamp.increment, 1.0f / 96000.0f);
    for (const auto& voice : engine.voices)
    {
        EXPECT_EQ (voice.length, 2400);
        EXPECT_EQ (voice.writeIndex, 0);
        EXPECT_EQ (voice.lastOut, 0.0f);
    }
}

namespace
{
const char* nameOf (VoiceRendering rendering)
{
    switch (rendering)
    {
        case VoiceRendering::plain:           return "plain";
        case VoiceRendering::groupedBaseline: return "groupedBaseline";
        case VoiceRendering::groupedAvx2:     return "groupedAvx2";
    }
    return "unknown";
}

// GoogleTest appends this to the test's name, so the names must be unique within a suite and hold
// only letters, digits and underscores.
std::string testNameOf (const testing::TestParamInfo<VoiceRendering>& info) { return nameOf (info.param); }

/** One way of rendering the voices, in an engine of its own. A way that this build
    leaves out, or that this processor cannot run, is skipped with the reason: an
    engine would fall back to the plain way, and a comparison with the plain way would
    then compare it with itself. */
class VoiceRenderingTest : public testing::TestWithParam<VoiceRendering>
{
protected:
    void SetUp() override
    {
        if (! DelayEngine::canRender (GetParam()))
            GTEST_SKIP() << nameOf (GetParam()) << " is not in this build or not on this processor"
                         << (GetParam() == VoiceRendering::groupedAvx2 ? " (it needs AVX2)" : "");
    }

    /** Makes the engine render this test's way. */
    void renderTheTestedWay (DelayEngine& engine) { ASSERT_TRUE (engine.setVoiceRendering (GetParam())); }
};

/** The ways that render in vector lanes, each held to the plain way bit for bit. */
class GroupedVoiceRenderingTest : public VoiceRenderingTest
{
};
} // namespace

TEST_P (GroupedVoiceRenderingTest, RendersTheSameSamplesAsThePlainWay)
{
    for (const auto stereoChannels : { false, true })
        for (const auto sampleRate : { 22050.0f, 44100.0f, 96000.0f, 192000.0f })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << (stereoChannels ? " Hz, stereo" : " Hz, mono"));
            DelayEngine plain, engine;
            ASSERT_TRUE (plain.setVoiceRendering (VoiceRendering::plain));
            renderTheTestedWay (engine);
            for (auto* e : { &plain, &engine })
            {
                e->prepare (sampleRate, 700);
                e->clear();
            }

            // The engines keep their state from block to block, so a difference in one block can
            // carry into later ones. b = 0 gives an empty block, b = 1 gives 137 samples and b = 6
            // wraps to 822 - 701 = 121; none exceeds the 700 that were prepared.
            for (int b = 0; b < 120; ++b)
            {
                // Ranges, rates and feedback across their whole spans, with realignments.
                const auto n = (b * 137) % 701;
                const auto rate = static_cast<float> ((b * 31) % 41) - 20.0f;
                const auto range = static_cast<float> (b % 5) * 0.25f;
                const auto feedback = static_cast<float> ((b * 3) % 9) * 0.25f - 1.0f;
                const auto stereo = static_cast<float> ((b * 5) % 9) * 0.25f - 1.0f;

                // Each engine needs a block of its own because rate is scaled in place: with a
                // shared one the second engine would run at a ninth of the set rate.
                EngineBlock expected (n, rate, range, feedback, stereo), actual (n, rate, range, feedback, stereo);
                for (auto* e : { &plain, &engine })
                    if (b % 17 == 3)
                        e->pendingResync = 1.0e4 * b;
                expected.through (plain, stereoChannels);
                actual.through (engine, stereoChannels);

                ASSERT_TRUE (sameBits (expected.outLeft, actual.outLeft)) << "block " << b << ", left";
                // In mono both right outputs should still hold -9, so a write by only one engine
                // fails here.
                ASSERT_TRUE (sameBits (expected.outRight, actual.outRight)) << "block " << b << ", right";
            }
        }
}

INSTANTIATE_TEST_SUITE_P (DelayEngine, GroupedVoiceRenderingTest,
                          testing::Values (VoiceRendering::groupedBaseline, VoiceRendering::groupedAvx2), testNameOf);

TEST (DelayEngine, OffersOnlyTheRenderingsThisProcessorRuns)
{
    DelayEngine engine;
    EXPECT_TRUE (DelayEngine::canRender (VoiceRendering::plain));
    // The setter reports whether it took the way, and that must agree with canRender, so the test
    // holds with and without AVX2.
    EXPECT_EQ (engine.setVoiceRendering (VoiceRendering::groupedAvx2), DelayEngine::canRender (VoiceRendering::groupedAvx2));
    EXPECT_TRUE (engine.setVoiceRendering (VoiceRendering::plain));
    EXPECT_EQ (engine.getVoiceRendering(), VoiceRendering::plain);
}

TEST_P (VoiceRenderingTest, ARangeThatIsNotANumberStillReadsInsideEveryBuffer)
{
    DelayEngine engine;
    renderTheTestedWay (engine);
    engine.prepare (48000.0f, 256);
    engine.clear();
    EngineBlock block (256, 1.0f, std::nanf (""));
    block.through (engine, true);
    EXPECT_TRUE (std::isfinite (block.outLeft[255]) && std::isfinite (block.outRight[255]));
}

// This test compares with no other engine, so the plain way takes part as well.
INSTANTIATE_TEST_SUITE_P (DelayEngine, VoiceRenderingTest,
                          testing::Values (VoiceRendering::plain, VoiceRendering::groupedBaseline, VoiceRendering::groupedAvx2),
                          testNameOf);
