#pragma once

// One step of the ramp oscillator, shared by the one-voice ramp and the grouped
// renderer so that both advance the phase by the very same operations.
//
// Internal linkage on purpose: the grouped renderer is also compiled for wider
// instruction sets, and the linker must never hand that copy to baseline code.
namespace
{
// For one phase (float), or for several side by side in vector lanes.
template <class Phase>
inline Phase advancedPhase (Phase phase, Phase increment, float rate) noexcept
{
    phase = increment * rate + phase;
    phase = phase >= 1.0f ? phase - 1.0f : phase;
    phase = phase < 0.0f ? phase + 1.0f : phase;
    return phase;
}
} // namespace
