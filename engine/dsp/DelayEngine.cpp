#include "engine/dsp/DelayEngine.h"

#include <array>
#include <cstdlib>
#include <cstring>

DelayEngine::~DelayEngine() { freeBuffers(); }

std::array<float**, 12> DelayEngine::scratchArrays() noexcept
{
    return { &phase1, &phase2, &phase3, &window1, &window2, &window3, &delay1, &delay2, &delay3, &head1, &head2, &head3 };
}

void DelayEngine::prepare (float sr, int maximumBlockSize)
{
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
        voice.lastOut = 0.0f;
        std::memset (voice.buffer, 0, static_cast<size_t> (voice.bufferBytes));
    }

    leftRamp.phase = 0.0f;
    rightRamp.phase = 0.0f;
}

void DelayEngine::process (const float* leftIn, const float* rightIn,
                           float* rate, const float* range, const float* feedback, const float* stereo,
                           float* leftOut, float* rightOut, int n) noexcept
{
    if (pendingResync >= 0.0)
    {
        leftRamp.pendingResync = pendingResync;
        rightRamp.pendingResync = pendingResync;
        pendingResync = -1.0;
    }

    // One of the three voices starts a sweep at the set rate, so the ramp turns at a third of it.
    for (int i = 0; i < n; ++i)
        rate[i] *= 0.333333f;

    const auto renderChannel = [&] (ThreePhaseRamp& ramp, const float* offset, ModulatedDelayLine* channelVoices,
                                    const float* in, float* out)
    {
        ramp.process (rate, offset, phase1, phase2, phase3, window1, window2, window3, n);

        float* const phases[] = { phase1, phase2, phase3 };
        float* const delays[] = { delay1, delay2, delay3 };
        float* const heads[] = { head1, head2, head3 };
        const float* const windows[] = { window1, window2, window3 };

        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < n; ++i)
                delays[k][i] = ((range[i] * 0.0059f) * phases[k][i]) * phases[k][i] + 0.0001f;

        for (int k = 0; k < 3; ++k)
            channelVoices[k].process (in, delays[k], feedback, heads[k], n);

        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < n; ++i)
                heads[k][i] *= windows[k][i];

        for (int i = 0; i < n; ++i)
            out[i] = (head1[i] + head2[i]) + head3[i];
    };

    renderChannel (leftRamp, nullptr, voices, leftIn, leftOut);

    if (rightIn != nullptr && rightOut != nullptr)
        renderChannel (rightRamp, stereo, voices + 3, rightIn, rightOut);
}

void DelayEngine::freeBuffers() noexcept
{
    for (auto** scratch : scratchArrays())
    {
        std::free (*scratch);
        *scratch = nullptr;
    }

    for (int v = numVoices - 1; v >= 0; --v)
        voices[v].releaseBuffer();
}
