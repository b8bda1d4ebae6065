#include "engine/dsp/ThreePhaseRamp.h"

#include "engine/dsp/RampStep.h"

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
    renderPhase (rate, offset, phase1, n);
    shape (phase1, phase2, phase3, window1, window2, window3, n);
}

void ThreePhaseRamp::realignIfAsked (const float* rate, int n) noexcept
{
    if (n <= 0 || ! pendingResync)
        return;

    // The song position in cycles of the rate in force at the first sample; the
    // fraction lies in [0, 1) for either sign of the rate and of the position, so a
    // pre-roll reaches the downbeat on the phase that the downbeat itself gives.
    const auto period = 1.0 / static_cast<double> (rate[0]);
    const auto seconds = static_cast<double> (increment) * *pendingResync;
    auto realigned = static_cast<float> (std::fmod (seconds, period) / period);
    if (realigned < 0.0f)
        realigned += 1.0f;
    phase = realigned;
    pendingResync.reset();
}

void ThreePhaseRamp::renderPhase (const float* rate, const float* offset, float* phase1, int n) noexcept
{
    realignIfAsked (rate, n);

    // Kept in a local so that the only chain from sample to sample is the advance.
    auto current = phase;
    for (int i = 0; i < n; ++i)
    {
        phase1[i] = offset != nullptr ? wrapped (offset[i] * 0.5f + current) : current;
        current = advancedPhase (current, increment, rate[i]);
    }
    phase = current;
}

void ThreePhaseRamp::shape (const float* phase1, float* phase2, float* phase3,
                            float* window1, float* window2, float* window3, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const auto c = phase1[i];
        const auto p2 = wrapped (c + 0.333333f);
        const auto p3 = wrapped (c + 0.666666f);

        phase2[i] = p2;
        phase3[i] = p3;
        window1[i] = window (c);
        window2[i] = window (p2);
        window3[i] = window (p3);
    }
}
