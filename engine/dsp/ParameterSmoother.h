#pragma once

#include <cstdint>
#include <cstring>

/** Spreads one target per block over the block's samples as a one-pole glide, so
    that parameter and tempo changes never step the sound. Audio thread only. */
class ParameterSmoother
{
public:
    /** Writes n glided values toward target into out; a pending jump request
        (snapFlag other than -1) makes the whole block equal the target. */
    void process (float target, float* out, int n) noexcept;

    /** The first half of process: carries out a pending jump request, then tells
        whether the whole block is one value, and which. It is when the smoother sits
        on the target, and also when the glide has stalled short of it, where a step
        no longer changes a single bit of the current value. Otherwise the block
        glides: see step. */
    bool startBlock (float target, float& steadyValue) noexcept
    {
        if (snapFlag != -1)
        {
            current = target;
            snapFlag = -1;
        }

        // Steady parameters cost no arithmetic. The glide has no threshold: it ends
        // only when single precision lands exactly on the target.
        if (current == target)
        {
            steadyValue = target;
            return true;
        }

        // Or when it stops moving short of it: every later step then gives the same
        // bits (not merely an equal value: +0 and -0 compare equal).
        if (sameBits (step (current, target), current))
        {
            steadyValue = current;
            return true;
        }

        return false;
    }

    /** The second half of process, for a block that glides: n steps toward target. */
    void glide (float target, float* out, int n) noexcept;

    /** One sample of the glide from value toward target. */
    float step (float value, float target) const noexcept { return (target - value) * coefficient + value; }

    float coefficient = 0.0f;
    float current = 0.0f;
    float sampleRate = 44100.0f;
    std::int32_t snapFlag = -1;

private:
    static bool sameBits (float a, float b) noexcept
    {
        std::uint32_t x, y;
        std::memcpy (&x, &a, sizeof x);
        std::memcpy (&y, &b, sizeof y);
        return x == y;
    }
};
