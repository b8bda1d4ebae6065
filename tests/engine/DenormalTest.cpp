// Decaying feedback tails must not leave denormal numbers in the signal path: they
// would make every later sample slow. processBlock flushes them for the whole block.

#include "engine/ParameterIDs.h"
#include "engine/dsp/DelayEngine.h"
#include "engine/dsp/SmoothersSideBySide.h"
#include "tests/engine/support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#if JUCE_INTEL
 #include <xmmintrin.h>
#endif
#include <vector>

namespace
{
// Zero is a class of its own, so a tail flushed to zero passes.
bool isDenormal (float x) { return std::fpclassify (x) == FP_SUBNORMAL; }

bool engineHoldsDenormals (const DelayEngine& engine)
{
    // Scans each delay line over its full length, because a denormal stored there may enter the
    // signal only when it is read later.
    for (const auto& voice : engine.voices)
    {
        if (isDenormal (voice.lastOut) || isDenormal (voice.dcState))
            return true;
        for (int i = 0; i < voice.length; ++i)
            if (isDenormal (voice.buffer[i]))
                return true;
    }
    return isDenormal (engine.leftRamp.phase) || isDenormal (engine.rightRamp.phase);
}

/** An impulse, then silence with the feedback at 60 %, for as long as it takes. */
class DecayingTail
{
public:
    DecayingTail()
    {
        engine.prepare (48000.0f, blockSize);
        engine.clear();
        fading.coefficient = 0.00056974107f;
        // Starts only about eight decades above the smallest normal float, about 1.2e-38, so the
        // fall towards 0 gets there within the run.
        fading.current = 1.0e-30f;
    }

    /** Renders one block; true when some output or state holds a denormal afterwards. */
    bool renderBlock()
    {
        // The arrays are built anew for each block because the engine scales rate in place; a kept
        // array would slow the sweep with every call.
        std::vector<float> in (blockSize, 0.0f), rate (blockSize, 3.0f), range (blockSize, 0.3f), feedback (blockSize, 0.6f),
            stereo (blockSize, 0.2f), left (blockSize), right (blockSize), smoothed (blockSize);
        // The post-increment lets only the first call see 0, so the impulse goes in once.
        if (blocks++ == 0)
            in[0] = 1.0f;

        engine.process (in.data(), in.data(), rate.data(), range.data(), feedback.data(), stereo.data(), left.data(),
                        right.data(), blockSize);
        // As the processor runs its smoothers.
        ParameterSmoother* const smoothers[] = { &fading };
        const float targets[] = { 0.0f };
        float* const outputs[] = { smoothed.data() };
        processSmoothersSideBySide (smoothers, targets, outputs, 1, blockSize);

        for (int i = 0; i < blockSize; ++i)
            if (isDenormal (left[static_cast<size_t> (i)]) || isDenormal (right[static_cast<size_t> (i)])
                || isDenormal (smoothed[static_cast<size_t> (i)]))
                return true;
        return engineHoldsDenormals (engine) || isDenormal (fading.current);
    }

    bool voicesHoldDenormals() const { return engineHoldsDenormals (engine); }
    bool smootherHoldsDenormal() const { return isDenormal (fading.current); }

    static constexpr int blockSize = 512;
    // 960000 / 512 = 1875 blocks, with no remainder.
    static constexpr int blocksInTwentySeconds = 20 * 48000 / blockSize;

private:
    DelayEngine engine;
    ParameterSmoother fading;
    int blocks = 0;
};

#if JUCE_INTEL
// Two control bits of the SSE register MXCSR: the first turns denormal results into zero, the
// second treats denormal operands as zero.
constexpr unsigned int flushToZero = 0x8000, denormalsAreZero = 0x0040;

/** Notes the floating-point mode in which the processor asks for the position. */
class ModeRecordingPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        modeDuringBlock = _mm_getcsr();
        return {};
    }

    // Mutable because getPosition is const. It starts at 0, so if the position is never asked for,
    // the flags are missing and the test fails.
    mutable unsigned int modeDuringBlock = 0;
};
#endif
} // namespace

TEST (Denormals, AFeedbackTailWouldReachThemWithoutFlushing)
{
    // Shows that the tail below is a real test: left alone, it goes denormal.
    DecayingTail tail;
    // Each flag stays set once seen, since the voices and the smoother may reach denormals in
    // different blocks; the loop ends early when both have.
    auto voices = false, smoother = false;
    for (int b = 0; b < DecayingTail::blocksInTwentySeconds && ! (voices && smoother); ++b)
    {
        tail.renderBlock();
        voices = voices || tail.voicesHoldDenormals();
        smoother = smoother || tail.smootherHoldsDenormal();
    }
    EXPECT_TRUE (voices);
    EXPECT_TRUE (smoother);
}

TEST (Denormals, FlushedAsInABlockTheTailLeavesNoneInBuffersFiltersOrSmoothers)
{
    // Must be a named object made before the tail: the mode lasts until the end of its scope,
    // while an unnamed temporary would restore it at once.
    const juce::ScopedNoDenormals asInProcessBlock;
    DecayingTail tail;
    for (int b = 0; b < DecayingTail::blocksInTwentySeconds; ++b)
        ASSERT_FALSE (tail.renderBlock()) << "block " << b;
}

TEST (Denormals, TheProcessorFlushesThemForTheWholeBlockAndRestoresTheMode)
{
    ProcessorFixture fixture (2, 2);
    fixture.set (ParameterIDs::feedback, 60.0f);
    fixture.set (ParameterIDs::level, 100.0f);
    fixture.prepare (48000.0, 512);

#if JUCE_INTEL
    ModeRecordingPlayHead playHead;
    fixture.processor().setPlayHead (&playHead);
    const auto before = _mm_getcsr();
    // With either flag already set on this thread, the checks after the loop would prove nothing
    // about the processor.
    ASSERT_EQ (before & (flushToZero | denormalsAreZero), 0u);
#endif

    for (int b = 0; b < DecayingTail::blocksInTwentySeconds; ++b)
    {
        const auto out = fixture.processConstant (512, b == 0 ? 1.0f : 0.0f);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_FALSE (isDenormal (out.getSample (c, i))) << "block " << b;
    }

#if JUCE_INTEL
    EXPECT_EQ (playHead.modeDuringBlock & (flushToZero | denormalsAreZero), flushToZero | denormalsAreZero);
    // Compares the whole register, so the rounding mode, the exception masks and the sticky
    // exception flags have to match as well.
    EXPECT_EQ (_mm_getcsr(), before);
#endif
}
