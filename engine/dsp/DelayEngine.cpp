/*
 * Turns input into a sum of three swept, windowed delay voices per channel. prepare() sizes the
 * scratch arrays and voices, and must come before process(). Each process() call hands a waiting
 * realignment to both ramps, scales the rate, then tries the grouped renderer and falls back to
 * the plain one. Both work on the same ramps and voices, so the path can change from block to
 * block without a break in the sound.
 */
#include "engine/dsp/DelayEngine.h"

#include "engine/dsp/GroupedVoices.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace
{
// The voices run side by side only while they move in step, which they do from
// every prepare() on; anything else takes the plain path.
bool inStep (const ModulatedDelayLine* first, const ModulatedDelayLine* last) noexcept
{
    // last is exclusive. A mono block moves only the first three voices, so a later stereo block
    // can find the two channels at different write positions and go the plain way until clear()
    // puts all six at 0.
    for (auto* v = first; v != last; ++v)
        if (v->buffer == nullptr || v->length < 4 || v->length != first->length || v->writeIndex != first->writeIndex)
            return false;
    return true;
}

VoiceRendering fastestVoiceRendering() noexcept
{
    if (DelayEngine::canRender (VoiceRendering::groupedAvx2))
        return VoiceRendering::groupedAvx2;
    if (DelayEngine::canRender (VoiceRendering::groupedBaseline))
        return VoiceRendering::groupedBaseline;
    return VoiceRendering::plain;
}
} // namespace

#if MORVANE_GROUPED_VOICES_AVX2
bool processorHasAvx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
}
#endif

DelayEngine::DelayEngine() : voiceRendering (fastestVoiceRendering()) {}

DelayEngine::~DelayEngine() { freeBuffers(); }

bool DelayEngine::canRender (VoiceRendering rendering) noexcept
{
    // Renderings whose macro is off have no case here and end in default, so callers need no
    // conditional code.
    switch (rendering)
    {
        case VoiceRendering::plain: return true;
#if MORVANE_GROUPED_VOICES
        case VoiceRendering::groupedBaseline: return true;
#endif
#if MORVANE_GROUPED_VOICES_AVX2
        case VoiceRendering::groupedAvx2: return processorHasAvx2();
#endif
        default: return false;
    }
}

bool DelayEngine::setVoiceRendering (VoiceRendering rendering) noexcept
{
    if (! canRender (rendering))
        return false;

    voiceRendering = rendering;
    return true;
}

std::array<float**, 12> DelayEngine::scratchArrays() noexcept
{
    return { &phase1, &phase2, &phase3, &window1, &window2, &window3, &delay1, &delay2, &delay3, &head1, &head2, &head3 };
}

void DelayEngine::prepare (float sr, int maximumBlockSize)
{
    // At least one float, even for a size of 0. A block of 512 needs 2048 bytes per array, and the
    // plain path must not be given more samples than that.
    const auto bytes = sizeof (float) * static_cast<size_t> (maximumBlockSize > 0 ? maximumBlockSize : 1);
    for (auto** scratch : scratchArrays())
    {
        std::free (*scratch);
        *scratch = static_cast<float*> (std::malloc (bytes));
    }

    sampleRate = sr;

    for (auto& voice : voices)
        voice.prepare (sr);

    leftRamp.increment = 1.0f / sr;
    rightRamp.increment = 1.0f / sr;
}

void DelayEngine::clear() noexcept
{
    for (auto& voice : voices)
    {
        voice.writeIndex = 0;
        // The next write adds feedback times this value, so an old one would leak into the
        // silence.
        voice.lastOut = 0.0f;
        std::memset (voice.buffer, 0, static_cast<size_t> (voice.bufferBytes));
    }

    leftRamp.phase = 0.0f;
    rightRamp.phase = 0.0f;
}

// Outputs must not overlap inputs: the grouped path stores a run of output before it reads the
// input for that run's later samples.
void DelayEngine::process (const float* leftIn, const float* rightIn,
                           float* rate, const float* range, const float* feedback, const float* stereo,
                           float* leftOut, float* rightOut, int n) noexcept
{
    if (pendingResync)
    {
        leftRamp.pendingResync = pendingResync;
        rightRamp.pendingResync = pendingResync;
        pendingResync.reset();
    }

    // One of the three voices starts a sweep at the set rate, so the ramp turns at a third of it.
    for (int i = 0; i < n; ++i)
        rate[i] *= 0.333333f;

    const auto bothChannels = rightIn != nullptr && rightOut != nullptr;
    // renderGrouped() counts channels by this pointer alone, so a missing rightOut must clear it
    // too.
    if (! bothChannels)
        rightIn = nullptr;

    if (renderGrouped (leftIn, rightIn, rate, range, feedback, stereo, leftOut, rightOut, n))
        return;

    renderChannelPlain (leftRamp, nullptr, voices, rate, range, feedback, leftIn, leftOut, n);

    if (bothChannels)
        renderChannelPlain (rightRamp, stereo, voices + 3, rate, range, feedback, rightIn, rightOut, n);
}

// Both channels share the scratch arrays, so each must be summed into out before the next starts.
// The delay grows with the square of the phase: at full range and phase 0.5 it is 0.0059 * 0.25 +
// 0.0001 = 0.001575 s.
void DelayEngine::renderChannelPlain (ThreePhaseRamp& ramp, const float* offset, ModulatedDelayLine* channelVoices,
                                      const float* rate, const float* range, const float* feedback,
                                      const float* in, float* out, int n) noexcept
{
    ramp.process (rate, offset, phase1, phase2, phase3, window1, window2, window3, n);

    float* const phases[] = { phase1, phase2, phase3 };
    float* const delays[] = { delay1, delay2, delay3 };
    float* const heads[] = { head1, head2, head3 };
    const float* const windows[] = { window1, window2, window3 };

    // Seconds: 0.1 ms at a phase of 0, up to 6 ms at full range just before the wrap.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < n; ++i)
            delays[k][i] = ((range[i] * 0.0059f) * phases[k][i]) * phases[k][i] + 0.0001f;

    for (int k = 0; k < 3; ++k)
        channelVoices[k].process (in, delays[k], feedback, heads[k], n);

    // Windowing after the voices have run keeps it out of their feedback. The window is 0 below
    // phase 0.1 and above 0.9, which hides the jump in delay at the wrap.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < n; ++i)
            heads[k][i] *= windows[k][i];

    // Float addition depends on grouping, so this order must match the grouped renderer's sum.
    for (int i = 0; i < n; ++i)
        out[i] = (head1[i] + head2[i]) + head3[i];
}

bool DelayEngine::renderGrouped (const float* leftIn, const float* rightIn,
                                 const float* rate, const float* range, const float* feedback, const float* stereo,
                                 float* leftOut, float* rightOut, int n) noexcept
{
#if MORVANE_GROUPED_VOICES
    const auto numChannels = rightIn != nullptr ? 2 : 1;
    // Refusing before anything is changed lets the plain path start from untouched ramps and
    // voices.
    if (voiceRendering == VoiceRendering::plain || ! inStep (voices, voices + 3 * numChannels))
        return false;

    // The grouped renderer reads only each ramp's phase and increment, so realignment has to
    // happen first.
    leftRamp.realignIfAsked (rate, n);
    if (numChannels == 2)
        rightRamp.realignIfAsked (rate, n);

    // The second entry may hold null pointers in mono; numChannels keeps it from being read.
    const GroupedChannel channels[] = { { &leftRamp, voices, nullptr, leftIn, leftOut },
                                        { &rightRamp, voices + 3, stereo, rightIn, rightOut } };

    if (voiceRendering == VoiceRendering::groupedAvx2)
        renderGroupedVoicesAvx2 (channels, numChannels, rate, range, feedback, n);
    else
        renderGroupedVoicesBaseline (channels, numChannels, rate, range, feedback, n);
    return true;
#else
    (void) leftIn, (void) rightIn, (void) rate, (void) range, (void) feedback, (void) stereo,
        (void) leftOut, (void) rightOut, (void) n;
    return false;
#endif
}

void DelayEngine::freeBuffers() noexcept
{
    for (auto** scratch : scratchArrays())
    {
        // Null pointers make a second call harmless, as when the destructor follows an explicit
        // one.
        std::free (*scratch);
        *scratch = nullptr;
    }

    for (int v = numVoices - 1; v >= 0; --v)
        voices[v].releaseBuffer();
}
