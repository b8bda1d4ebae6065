#pragma once

#include <optional>

/** The modulation oscillator: one ramp whose three phases lie (almost) a third of a
    cycle apart, each with a triangle window that is closed around the wrap. */
class ThreePhaseRamp
{
public:
    /** Advances the ramp over n samples. rate is in oscillator cycles per second;
        offset, when given, is in half cycles and never enters the stored phase. */
    void process (const float* rate, const float* offset,
                  float* phase1, float* phase2, float* phase3,
                  float* window1, float* window2, float* window3, int n) noexcept;

    /** Applies a pending realignment, with the rate of the block's first sample (none
        in an empty block). process() begins with it. */
    void realignIfAsked (const float* rate, int n) noexcept;

    float increment = 1.0f / 44100.0f;
    float phase = 0.0f;

    /** Song position, in samples, to realign to at the next sample; none when empty. */
    std::optional<double> pendingResync;

private:
    /** The recursive half of process(): each sample's first phase (offset applied)
        into phase1, then the advance. */
    void renderPhase (const float* rate, const float* offset, float* phase1, int n) noexcept;

    /** The per-sample half: the second and third phases and the three windows. */
    static void shape (const float* phase1, float* phase2, float* phase3,
                       float* window1, float* window2, float* window3, int n) noexcept;
};
