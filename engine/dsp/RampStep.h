#pragma once

// One step of the ramp oscillator, shared by the one-voice ramp and the grouped
// renderer so that both advance the phase by the very same operations.
//
// Internal linkage on purpose: the grouped renderer is also compiled for wider
// instruction sets, and the linker must never hand that copy to baseline code.
namespace
{
inline float advancedPhase (float phase, float increment, float rate) noexcept
{
    phase = increment * rate + phase;
    if (phase >= 1.0f)
        phase -= 1.0f;
    if (phase < 0.0f)
        phase += 1.0f;
    return phase;
}
} // namespace
