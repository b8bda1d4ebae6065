/*
 * Drives a single delay voice with short blocks whose delay time and feedback stay constant, and
 * compares the output with values worked out by hand. A voice must be prepared before it runs,
 * since that sizes the buffer and sets the DC coefficient; tests that follow an impulse then set
 * this coefficient to 0. VoiceRun holds the four equally long arrays that one call needs.
 */
#include "engine/dsp/ModulatedDelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct VoiceRun
{
    // One value per sample in each; the delay is in seconds. A test may edit input between
    // construction and through().
    std::vector<float> input, delay, feedback, output;

    VoiceRun (int n, float in, float delaySeconds, float feedbackAmount)
        : input (static_cast<size_t> (n), in), delay (static_cast<size_t> (n), delaySeconds),
          feedback (static_cast<size_t> (n), feedbackAmount), output (static_cast<size_t> (n))
    {
    }

    void through (ModulatedDelayLine& voice)
    {
        voice.process (input.data(), delay.data(), feedback.data(), output.data(), static_cast<int> (output.size()));
    }
};
} // namespace

TEST (ModulatedDelayLine, SizesItsBufferForTwentyFiveMillisecondsAndZeroesIt)
{
    struct Case
    {
        float sampleRate;
        int length;
    };
    // The length is rounded down: 44100 * 0.025 = 1102.5 gives 1102.
    const Case cases[] = { { 22050.0f, 551 }, { 44100.0f, 1102 }, { 48000.0f, 1200 }, { 96000.0f, 2400 }, { 192000.0f, 4800 } };

    for (const auto& c : cases)
    {
        ModulatedDelayLine voice;
        voice.prepare (c.sampleRate);
        EXPECT_EQ (voice.length, c.length) << c.sampleRate;
        EXPECT_EQ (voice.bufferBytes, 4 * c.length);
        EXPECT_EQ (voice.writeIndex, 0);
        for (int i = 0; i < voice.length; ++i)
            ASSERT_EQ (voice.buffer[i], 0.0f);
        // A one-pole coefficient for a 40 Hz corner, about 0.0057 at 44.1 kHz.
        EXPECT_NEAR (voice.dcCoefficient, 1.0f - std::exp (-2.0f * 3.14159265f * 40.0f / c.sampleRate), 1.0e-6f);
    }
}

TEST (ModulatedDelayLine, WithNoDelayOutputsTheSampleJustWrittenThroughTheDcBlocker)
{
    ModulatedDelayLine voice;
    voice.prepare (44100.0f);
    VoiceRun run (3, 1.0f, 0.0f, 0.0f);
    run.through (voice);

    // The blocker moves its state by k of the way to the input, then subtracts it. For an input of
    // 1 the state is k, then (1 - k) * k + k.
    const auto k = voice.dcCoefficient;
    EXPECT_FLOAT_EQ (run.output[0], 1.0f - k);
    EXPECT_FLOAT_EQ (run.output[1], 1.0f - ((1.0f - k) * k + k));
}

TEST (ModulatedDelayLine, BlocksAConstantInputWithoutFeedback)
{
    ModulatedDelayLine voice;
    voice.prepare (44100.0f);
    VoiceRun run (44100, 0.5f, 0.003f, 0.0f);
    run.through (voice);

    // The step arrives after 132 samples, so sample 200 still shows most of it, about 0.34.
    EXPECT_GT (std::abs (run.output[200]), 0.1f);
    EXPECT_LT (std::abs (run.output.back()), 1.0e-5f); // what single precision leaves of 0.5
}

TEST (ModulatedDelayLine, DelaysByTheRequestedTimeAndLimitsItToTheBuffer)
{
    struct Case
    {
        float delaySeconds;
        int expectedSamples;
    };
    // At 1000 Hz a sample is a millisecond. Anything beyond the buffer's 25 ms is read
    // as 25 ms, which lands on the sample just written; below zero, or not a number,
    // reads it too.
    const Case cases[] = { { 0.004f, 4 }, { 0.010f, 10 }, { 0.024f, 24 }, { 0.025f, 0 },
                           { 0.5f, 0 },   { -0.1f, 0 },   { std::nanf (""), 0 } };

    for (const auto& c : cases)
    {
        ModulatedDelayLine voice;
        voice.prepare (1000.0f);
        voice.dcCoefficient = 0.0f; // no DC blocking, so the impulse comes back whole

        // 40 samples outlast the 25-sample buffer, so an impulse read again after the write
        // position wraps would show up.
        VoiceRun run (40, 0.0f, c.delaySeconds, 0.0f);
        run.input[0] = 1.0f;
        run.through (voice);

        for (int i = 0; i < 40; ++i)
            EXPECT_NEAR (run.output[static_cast<size_t> (i)], i == c.expectedSamples ? 1.0f : 0.0f, 1.0e-6f)
                << c.delaySeconds << " s, sample " << i;
    }
}

TEST (ModulatedDelayLine, FeedsBackItsOwnOutput)
{
    ModulatedDelayLine voice;
    voice.prepare (1000.0f);
    voice.dcCoefficient = 0.0f;

    VoiceRun run (30, 0.0f, 0.005f, 0.5f);
    run.input[0] = 1.0f;
    run.through (voice);

    // The output goes back in one sample after it leaves: each pass takes 5 + 1 samples.
    EXPECT_NEAR (run.output[5], 1.0f, 1.0e-6f);
    // Out at 5, written back at 6, out again at 11 with half the level, and at 17 with a quarter.
    EXPECT_NEAR (run.output[11], 0.5f, 1.0e-6f);
    EXPECT_NEAR (run.output[17], 0.25f, 1.0e-6f);
}
