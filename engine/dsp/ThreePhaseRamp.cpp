#include "engine/dsp/ThreePhaseRamp.h"

#include <cmath>

namespace
{
float wrapped (float x) noexcept
{
    if (x >= 1.0f) return x - 1.0f;
    if (x < 0.0f) return x + 1.0f;
    return x;
}

// Closed in the tenth of the cycle on either side of the wrap, where the voice's
// delay jumps back; open fully at the middle.
float window (float x) noexcept
{
    const auto w = x < 0.5f ? (x - 0.1f) * 2.5f : 2.5f - (x + 0.1f) * 2.5f;
    return w < 0.0f ? 0.0f : w;
}
} // namespace

void ThreePhaseRamp::process (const float* rate, const float* offset,
                              float* phase1, float* phase2, float* phase3,
                              float* window1, float* window2, float* window3, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        if (pendingResync >= 0.0)
        {
            const auto period = 1.0 / static_cast<double> (rate[0]);
            const auto seconds = static_cast<double> (increment) * pendingResync;
            auto realigned = static_cast<float> (std::fmod (seconds, period) / period);
            if (realigned < 0.0f)
                realigned += 1.0f;
            phase = realigned;
            pendingResync = -1.0;
        }

        auto c = phase;
        if (offset != nullptr)
            c = wrapped (offset[i] * 0.5f + c);

        const auto p2 = wrapped (c + 0.333333f);
        const auto p3 = wrapped (c + 0.666666f);

        phase1[i] = c;
        phase2[i] = p2;
        phase3[i] = p3;
        window1[i] = window (c);
        window2[i] = window (p2);
        window3[i] = window (p3);

        phase = increment * rate[i] + phase;
        if (phase >= 1.0f)
            phase -= 1.0f;
        if (phase < 0.0f)
            phase += 1.0f;
    }
}
