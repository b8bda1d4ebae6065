#pragma once

class ModulatedDelayLine;
class ThreePhaseRamp;

/** One channel's ramp and three voices, and the arrays they run on, for rendering the
    voices side by side in vector lanes. */
struct GroupedChannel
{
    ThreePhaseRamp* ramp;       ///< with any realignment already applied
    ModulatedDelayLine* voices; ///< three voices of equal length and write position
    const float* offset;        ///< the ramp's offset, or null
    const float* input;
    float* output;              ///< the windowed sum of the three voices
};

/** Renders one or two channels with their voices side by side: every lane computes
    exactly what ThreePhaseRamp::process, the delay times, ModulatedDelayLine::process,
    the windows and the sum compute one voice at a time, bit for bit. rate is the
    oscillator's rate. Every voice given must have the same length (4 or more) and
    write position. */
void renderGroupedVoicesBaseline (const GroupedChannel* channels, int numChannels, const float* rate,
                                  const float* range, const float* feedback, int n) noexcept;

/** With 256-bit vectors: both channels in one register, or one channel's voices over
    runs of eight samples. Needs AVX2 (see processorHasAvx2). */
void renderGroupedVoicesAvx2 (const GroupedChannel* channels, int numChannels, const float* rate,
                              const float* range, const float* feedback, int n) noexcept;

/** True when renderGroupedVoicesAvx2 exists in this build and this processor runs it. */
bool processorHasAvx2() noexcept;
