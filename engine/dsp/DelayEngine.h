#pragma once

#include "engine/dsp/ModulatedDelayLine.h"
#include "engine/dsp/ThreePhaseRamp.h"

#include <array>
#include <optional>

/** How the engine runs its voices. Every way gives the same samples, bit for bit;
    they differ only in speed. */
enum class VoiceRendering
{
    plain,           ///< one voice after the other, each through ModulatedDelayLine::process
    groupedBaseline, ///< a channel's voices side by side in 128-bit vectors (any x86-64)
    groupedAvx2      ///< both channels' voices side by side in 256-bit vectors
};

/** Three swept delay voices per channel, driven by one three-phase ramp per channel.
    prepare() allocates; clear() and process() never do. Audio thread only. */
class DelayEngine
{
public:
    DelayEngine();
    ~DelayEngine();

    DelayEngine (const DelayEngine&) = delete;
    DelayEngine& operator= (const DelayEngine&) = delete;

    void prepare (float sr, int maximumBlockSize);

    /** Silences the voices and returns both phases to 0, without reallocating. */
    void clear() noexcept;

    /** Renders n samples. rate (set rate in Hz) is scaled in place to the
        oscillator's rate. The right channel runs only when both rightIn and
        rightOut are given. */
    void process (const float* leftIn, const float* rightIn,
                  float* rate, const float* range, const float* feedback, const float* stereo,
                  float* leftOut, float* rightOut, int n) noexcept;

    void freeBuffers() noexcept;

    /** Whether this build and this processor can render the voices that way. */
    static bool canRender (VoiceRendering rendering) noexcept;

    /** Chooses how to render the voices; the fastest available is chosen at
        construction. Returns false, changing nothing, when it is not available. */
    bool setVoiceRendering (VoiceRendering rendering) noexcept;

    VoiceRendering getVoiceRendering() const noexcept { return voiceRendering; }

    static constexpr int numVoices = 6;

private:
    /** The twelve scratch arrays, in allocation order. */
    std::array<float**, 12> scratchArrays() noexcept;

    void renderChannelPlain (ThreePhaseRamp& ramp, const float* offset, ModulatedDelayLine* channelVoices,
                             const float* rate, const float* range, const float* feedback,
                             const float* in, float* out, int n) noexcept;

    bool renderGrouped (const float* leftIn, const float* rightIn,
                        const float* rate, const float* range, const float* feedback, const float* stereo,
                        float* leftOut, float* rightOut, int n) noexcept;

    VoiceRendering voiceRendering = VoiceRendering::plain;

public:
    float sampleRate = 0.0f;
    ModulatedDelayLine voices[numVoices];
    ThreePhaseRamp leftRamp, rightRamp;
    float* phase1 = nullptr;
    float* phase2 = nullptr;
    float* phase3 = nullptr;
    float* window1 = nullptr;
    float* window2 = nullptr;
    float* window3 = nullptr;
    float* delay1 = nullptr;
    float* delay2 = nullptr;
    float* delay3 = nullptr;
    float* head1 = nullptr;
    float* head2 = nullptr;
    float* head3 = nullptr;

    /** Song position, in samples, that both ramps realign to at the start of the next
        process(); none when empty. */
    std::optional<double> pendingResync;
};
