#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>
#include <vector>

namespace reference
{
/** The nine raw parameter values of one block, in host order. */
struct RawParameters
{
    float range, feedback, frequency, rateNumerator, rateDenominator, sync, stereo, level, mix;
};

/** A deliberately plain model of the processor's block processing: one sample at a
    time, every formula written out where it is used, nothing shared with the
    plug-in's code. The differential tests hold the plug-in to it bit for bit. */
class ReferenceProcessor
{
public:
    void prepare (double sampleRate, int maximumBlockSize);
    void reset() { clearPending = true; }

    /** Renders one block in place over max (ins, outs) channels. */
    void process (float* const* channels, int ins, int outs, int n,
                  const RawParameters& parameters, juce::AudioPlayHead* playHead);

    struct Smoother
    {
        float coefficient = 0.0f, current = 0.0f;
        bool jump = false;
    };

    struct Voice
    {
        std::vector<float> buffer;
        int length = 0, writeIndex = 0;
        float sampleRate = 44100.0f, lastOut = 0.0f, dcState = 0.0f, dcCoefficient = 0.0f;
    };

    struct Ramp
    {
        float increment = 1.0f / 44100.0f, phase = 0.0f;
        std::optional<double> pendingResync;
    };

    float hostBpm = 120.0f;
    std::array<Smoother, 6> smoothers {}; // range, feedback, rate, stereo, level, mix
    std::array<Voice, 6> voices {};
    std::array<Ramp, 2> ramps {};
    float engineSampleRate = 0.0f;
    std::optional<double> enginePendingResync;
    bool needResync = false, wasPlaying = false, lastSync = false;
    double lastTimeInSamples = 0.0;
    float lastRate = 0.0f;
    bool realignedInLastBlock = false;

private:
    float renderChannel (Ramp& ramp, Voice* channelVoices, float oscillatorRate, const float* offset,
                         float input, float range, float feedback);

    bool clearPending = true;
};
} // namespace reference
