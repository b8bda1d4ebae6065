#include "engine/PluginProcessor.h"

#include "engine/ParameterIDs.h"
#include "engine/dsp/SmoothersSideBySide.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// Limits by comparison; NaN, which passes every comparison, is taken as the lower
// bound so that no bad value can reach a recursive stage and stay there.
float limited (float value, float lower, float upper) noexcept
{
    if (value > upper) return upper;
    if (! (value >= lower)) return lower;
    return value;
}

// No host plays faster; far beyond it the synced sweep would outrun its own wrap.
constexpr float maximumTempo = 1.0e6f;

// A tempo that is not a positive number, or not one a host could play (as the 32-bit
// float that the editor shows and the synced rate uses), is no tempo at all.
bool isUsableTempo (double bpm) noexcept
{
    const auto single = static_cast<float> (bpm);
    return single > 0.0f && single <= maximumTempo;
}
} // namespace

void TarrowindTemplateAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // The actual clearing waits for the next processBlock(), as it does after reset().
    clearStatePending = true;

    // This order defines the indices of raw[] in processBlock(); the two must change together.
    const juce::String* const ids[] = { &ParameterIDs::range, &ParameterIDs::feedback, &ParameterIDs::frequency,
                                        &ParameterIDs::rateNumerator, &ParameterIDs::rateDenominator, &ParameterIDs::sync,
                                        &ParameterIDs::stereo, &ParameterIDs::level, &ParameterIDs::mix };
    for (size_t k = 0; k < rawParameterValues.size(); ++k)
        rawParameterValues[k] = parameters.getRawParameterValue (*ids[k]);

    // The loop below overwrites each buffer pointer, so the earlier allocations have to be
    // released first.
    releaseWorkBuffers();
    // At least one float is requested even if the host announces a size of zero. processBlock()
    // copies whole blocks into these buffers, so a block must not exceed the announced size.
    const auto bytes = sizeof (float) * static_cast<size_t> (juce::jmax (1, maximumExpectedSamplesPerBlock));
    for (auto** buffer : workBuffers())
        *buffer = static_cast<float*> (std::malloc (bytes));

    const auto sr = static_cast<float> (sampleRate);
    // One-pole coefficient for a 4 Hz corner frequency: at 48 kHz it is 1 - exp(-2 pi / 12000),
    // about 0.00052. The difference is taken in double because the exponential lies so close to 1.
    const auto coefficient = static_cast<float> (1.0 - std::exp (-juce::MathConstants<double>::twoPi
                                                                 / static_cast<double> (0.25f * sr)));
    for (auto* smoother : smoothers())
    {
        smoother->coefficient = coefficient;
        smoother->sampleRate = sr;
    }

    delayEngine.prepare (sr, maximumExpectedSamplesPerBlock);
}

std::array<ParameterSmoother*, 6> TarrowindTemplateAudioProcessor::smoothers() noexcept
{
    return { &rangeSmoother, &feedbackSmoother, &rateSmoother, &stereoSmoother, &levelSmoother, &mixSmoother };
}

void TarrowindTemplateAudioProcessor::releaseResources() {}

void TarrowindTemplateAudioProcessor::reset() { clearStatePending = true; }

void TarrowindTemplateAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    const auto n = buffer.getNumSamples();
    const auto ins = getTotalNumInputChannels();
    const auto outs = getTotalNumOutputChannels();

    for (auto channel = ins; channel < outs; ++channel)
        buffer.clear (channel, 0, n);

    auto* channel0 = buffer.getWritePointer (0);
    auto* channel1 = (ins > 1 || outs > 1) ? buffer.getWritePointer (1) : nullptr;
    const auto stereoOut = outs > 1;

    if (clearStatePending)
    {
        for (auto* smoother : smoothers())
            smoother->snapFlag = 0;
        delayEngine.clear();
        clearStatePending = false;
    }

    const auto bytes = sizeof (float) * static_cast<size_t> (n);
    std::memcpy (dryL, channel0, bytes);
    if (ins > 1)
        std::memcpy (dryR, channel1, bytes);
    else if (stereoOut)
        std::memcpy (dryR, dryL, bytes);

    juce::AudioPlayHead::CurrentPositionInfo position;
    auto hostGivesSongPosition = false;
    hostPlayHead = getPlayHead();
    if (hostPlayHead != nullptr)
    {
        if (const auto info = hostPlayHead->getPosition())
        {
            if (const auto bpm = info->getBpm()) position.bpm = *bpm;
            if (const auto samples = info->getTimeInSamples()) position.timeInSamples = *samples;
            if (const auto ppq = info->getPpqPosition()) position.ppqPosition = *ppq;
            if (const auto barStart = info->getPpqPositionOfLastBarStart()) position.ppqPositionOfLastBarStart = *barStart;
            position.isPlaying = info->getIsPlaying();
            // The song position is counted in quarter notes. A sample position alone is
            // nothing to realign to, and VST3 carries one (0 when the host has none)
            // in every block.
            hostGivesSongPosition = info->getPpqPosition().hasValue();
        }
    }

    const auto tempoIsUsable = isUsableTempo (position.bpm);
    if (! tempoIsUsable)
        position.bpm = 120.0;
    hostBpm.store (static_cast<float> (position.bpm));

    float raw[9]; // in host order
    for (size_t k = 0; k < rawParameterValues.size(); ++k)
        raw[k] = rawParameterValues[k]->load();

    const auto rangeValue = raw[0];
    const auto feedbackValue = raw[1];
    const auto frequencyValue = raw[2];
    const auto numeratorIndex = static_cast<int> (limited (raw[3], 0.0f, 31.0f));
    const auto denominator = static_cast<int> (limited (raw[4], 1.0f, 16.0f));
    const auto syncOn = raw[5] != 0.0f;
    const auto stereoValue = raw[6];
    const auto levelValue = raw[7];
    const auto mixValue = raw[8];

    const auto rangeTarget = limited (rangeValue * 0.16666667f, 0.0f, 1.0f);
    const auto feedbackTarget = limited (feedbackValue * 0.01f, -1.0f, 1.0f);
    const auto stereoTarget = limited (stereoValue * 0.01f, -1.0f, 1.0f);
    const auto levelTarget = limited (levelValue * 0.01f, 0.0f, 1.0f);
    const auto mixTarget = limited (mixValue * 0.01f, 0.0f, 1.0f);

    float rateTarget;
    if (syncOn)
    {
        const auto signedNumerator = numeratorIndex - 16 < 0 ? numeratorIndex - 16 : numeratorIndex - 15;
        const auto bpm = hostBpm.load();
        rateTarget = 1.0f / ((static_cast<float> (signedNumerator) / static_cast<float> (denominator)) * (240.0f / bpm));

        // An absurd tempo can still overflow the fraction; the sweep then stands still.
        if (! std::isfinite (rateTarget))
            rateTarget = 0.0f;
    }
    else
    {
        rateTarget = -limited (frequencyValue, -20.0f, 20.0f);
    }

    const auto smoothed = smoothers();
    const float targets[] = { rangeTarget, feedbackTarget, rateTarget, stereoTarget, levelTarget, mixTarget };
    float* const outputs[] = { range, feedback, rate, stereo, level, mix };
    processSmoothersSideBySide (smoothed.data(), targets, outputs, static_cast<int> (smoothed.size()), n);

    const auto playing = position.isPlaying;
    const auto t = static_cast<double> (position.timeInSamples);
    if (syncOn && playing)
    {
        const auto jump = t - lastTimeInSamples - static_cast<double> (n);
        if (wasPlaying != playing || jump > 1.0 || jump < -1.0 || ! (rateTarget == lastRate) || lastSync != syncOn)
            needResync = true;
    }
    wasPlaying = playing;
    lastRate = rateTarget;
    lastSync = syncOn;
    lastTimeInSamples = t;

    if (syncOn && playing && needResync)
    {
        const auto samplesPerBar = static_cast<double> (delayEngine.sampleRate) * 60.0 * 4.0 / position.bpm;
        const auto songPosition = (samplesPerBar * position.ppqPositionOfLastBarStart) * 0.25
                                  + ((position.ppqPosition - position.ppqPositionOfLastBarStart) * samplesPerBar) * 0.25;

        // No position, or a bogus tempo or position, gives nothing to realign to: the
        // sweep runs on and the realignment waits for the first block that reports a
        // usable one. A pre-roll's negative position realigns as it stands, so that the
        // sweep runs into the downbeat on the phase that a playback started there has.
        if (hostGivesSongPosition && tempoIsUsable && std::isfinite (songPosition))
        {
            delayEngine.pendingResync = songPosition;
            needResync = false;
        }
    }

    delayEngine.process (dryL, stereoOut ? dryR : nullptr, rate, range, feedback, stereo, wetL,
                         stereoOut ? wetR : nullptr, n);

    // The arrays never overlap: saying so spares the loop its run-time overlap checks.
    const auto mixChannel = [n, levels = level, mixes = mix] (const float* __restrict wet, const float* __restrict dry,
                                                             float* __restrict out)
    {
        const float* __restrict l = levels;
        const float* __restrict m = mixes;
        for (int i = 0; i < n; ++i)
            out[i] = ((l[i] * wet[i]) * m[i]) + ((1.0f - m[i]) * dry[i]);
    };

    mixChannel (wetL, dryL, outL);
    std::memcpy (channel0, outL, bytes);

    if (stereoOut)
    {
        mixChannel (wetR, dryR, outR);
        std::memcpy (channel1, outR, bytes);
    }
}
