#pragma once

#include <cstdint>

/** One delay voice: a circular buffer read through a cubic interpolator, with its
    own feedback loop and a 40 Hz DC blocker on its output. */
class ModulatedDelayLine
{
public:
    ModulatedDelayLine() = default;
    ~ModulatedDelayLine();

    ModulatedDelayLine (const ModulatedDelayLine&) = delete;
    ModulatedDelayLine& operator= (const ModulatedDelayLine&) = delete;

    /** Sizes and zeroes the buffer for sr and computes the DC blocker's coefficient.
        Allocates: never call it on the audio thread. */
    void prepare (float sr);

    /** Runs the voice over n samples; output receives the DC-blocked voice. */
    void process (const float* input, const float* delaySeconds, const float* feedback, float* output, int n) noexcept;

    /** Releases the buffer, if any. */
    void releaseBuffer() noexcept;

    /** The buffer holds this many floats past length: a copy of its first samples,
        kept by the grouped renderer (and by nothing else) so that its four-sample
        reads never have to wrap. */
    static constexpr std::int32_t guardSamples = 3;

    float sampleRate = 44100.0f;
    float* buffer = nullptr;
    float maxDelaySeconds = 0.025f;
    std::int32_t writeIndex = 0;
    std::int32_t length = 0;
    std::int32_t bufferBytes = 0;
    float lastOut = 0.0f;
    float dcState = 0.0f;
    float dcCoefficient = 0.0f;
    float dcSampleRate = 44100.0f;
};
