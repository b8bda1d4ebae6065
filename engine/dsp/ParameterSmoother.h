#pragma once

#include <cstdint>

/** Spreads one target per block over the block's samples as a one-pole glide, so
    that parameter and tempo changes never step the sound. Audio thread only. */
class ParameterSmoother
{
public:
    /** Writes n glided values toward target into out; a pending jump request
        (snapFlag other than -1) makes the whole block equal the target. */
    void process (float target, float* out, int n) noexcept;

    float coefficient = 0.0f;
    float current = 0.0f;
    float sampleRate = 44100.0f;
    std::int32_t snapFlag = -1;
};
