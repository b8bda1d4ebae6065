// Smoothers, on their own or side by side, must write block after block exactly what
// the plain glide writes, sample by sample, whatever shortcut they take: every state a
// smoother can be in, next to any other.

#include "engine/dsp/SmoothersSideBySide.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace
{
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

struct State
{
    const char* what;
    float current, target;
    int snapFlag;
};

constexpr auto infinity = std::numeric_limits<float>::infinity();

// At 44100 Hz, the value where a glide from 0 toward 1 stalls.
constexpr float stalledShortOfOne = 0.999947727f;

const State states[] = {
    { "gliding up", 0.0f, 1.0f, -1 },
    { "gliding down", 0.8f, -0.3f, -1 },
    { "jump requested", 0.2f, 0.6f, 0 },
    { "on the target", 0.75f, 0.75f, -1 },
    { "stalled short of the target", stalledShortOfOne, 1.0f, -1 },
    { "stalling within the first block", 0.9998f, 1.0f, -1 },
    { "-0 toward a target too small to step to", -0.0f, 1.0e-43f, -1 },
    { "toward 0 through the denormals", 1.0e-36f, 0.0f, -1 },
    { "toward infinity", 0.5f, infinity, -1 },
    { "from infinity", infinity, 0.5f, -1 },
    { "from NaN", std::numeric_limits<float>::quiet_NaN(), 0.5f, -1 },
};
constexpr int numStates = static_cast<int> (std::size (states));

ParameterSmoother smootherIn (const State& state)
{
    ParameterSmoother s;
    s.coefficient = 0.00056974107f; // 44100 Hz
    s.current = state.current;
    s.snapFlag = state.snapFlag;
    return s;
}

/** The glide as it is defined, with no shortcut but the fill of a reached target. */
void glidePlainly (ParameterSmoother& s, float target, float* out, int n)
{
    if (s.snapFlag != -1)
    {
        s.current = target;
        s.snapFlag = -1;
    }

    if (s.current == target)
    {
        for (int i = 0; i < n; ++i)
            out[i] = target;
        return;
    }

    for (int i = 0; i < n; ++i)
        out[i] = s.current = ((target - s.current) * s.coefficient) + s.current;
}

enum class Way
{
    alone,
    sideBySide
};

/** count smoothers, the k-th in state (first + k), run for a few blocks. */
testing::AssertionResult glidesPlainly (Way way, int first, int count, int n)
{
    std::vector<ParameterSmoother> tested, plain;
    std::vector<float> targets;
    for (int k = 0; k < count; ++k)
    {
        const auto& state = states[(first + k) % numStates];
        tested.push_back (smootherIn (state));
        plain.push_back (smootherIn (state));
        targets.push_back (state.target);
    }

    // One sample more than the block, which must stay untouched.
    std::vector<std::vector<float>> outTested (static_cast<size_t> (count), std::vector<float> (static_cast<size_t> (n) + 1, -7.0f));
    auto outPlain = outTested;

    for (int block = 0; block < 3; ++block)
    {
        std::vector<ParameterSmoother*> pointers;
        std::vector<float*> outputs;
        for (size_t k = 0; k < tested.size(); ++k)
        {
            pointers.push_back (&tested[k]);
            outputs.push_back (outTested[k].data());
            glidePlainly (plain[k], targets[k], outPlain[k].data(), n);
            if (way == Way::alone)
                tested[k].process (targets[k], outTested[k].data(), n);
        }
        if (way == Way::sideBySide)
            processSmoothersSideBySide (pointers.data(), targets.data(), outputs.data(), count, n);

        for (size_t k = 0; k < tested.size(); ++k)
        {
            const auto what = states[(static_cast<size_t> (first) + k) % numStates].what;
            for (size_t i = 0; i <= static_cast<size_t> (n); ++i)
                if (! sameBits (outTested[k][i], outPlain[k][i]))
                    return testing::AssertionFailure() << what << ", block " << block << ", sample " << i << ": "
                                                       << outTested[k][i] << " instead of " << outPlain[k][i];
            if (! sameBits (tested[k].current, plain[k].current) || tested[k].snapFlag != plain[k].snapFlag)
                return testing::AssertionFailure() << what << ", block " << block << ": state differs";
        }
    }
    return testing::AssertionSuccess();
}
} // namespace

TEST (SmoothersSideBySide, AloneOrSideBySideEachWritesExactlyThePlainGlide)
{
    // Every number of smoothers, every state next to every other, whole runs of four
    // samples and the odd ones after them, with and without denormals flushed.
    for (const auto flushDenormals : { false, true })
    {
        std::optional<juce::ScopedNoDenormals> flushing;
        if (flushDenormals)
            flushing.emplace();

        for (const auto way : { Way::alone, Way::sideBySide })
            for (int count = 1; count <= maxSmoothersSideBySide; ++count)
                for (int first = 0; first < numStates; ++first)
                    for (const auto n : { 0, 1, 3, 4, 5, 7, 32, 33, 512, 4096 })
                        ASSERT_TRUE (glidesPlainly (way, first, count, n))
                            << (way == Way::alone ? "alone, " : "side by side, ") << count << " smoothers from state "
                            << first << ", blocks of " << n << (flushDenormals ? ", flushed" : "");
    }
}

TEST (SmoothersSideBySide, AGlideThatStallsWithinTheBlockHoldsItsValueToTheEnd)
{
    ParameterSmoother stalling = smootherIn (states[5]);
    ParameterSmoother* const smoothers[] = { &stalling };
    const float targets[] = { 1.0f };
    std::vector<float> out (4096);
    float* const outputs[] = { out.data() };
    processSmoothersSideBySide (smoothers, targets, outputs, 1, 4096);

    // It moved at first, then stopped short of the target and stayed there.
    EXPECT_GT (out[1], out[0]);
    EXPECT_EQ (out[4095], out[3000]);
    EXPECT_LT (out[4095], 1.0f);
    EXPECT_EQ (stalling.current, out[4095]);
    float steady = 0.0f;
    EXPECT_TRUE (stalling.startBlock (1.0f, steady));
    EXPECT_EQ (steady, out[4095]);
}
