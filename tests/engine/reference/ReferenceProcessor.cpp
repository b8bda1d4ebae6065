/*
 * Renders the effect one sample at a time: each output channel sums three delay voices whose
 * delays are swept by a ramp and faded by a window. Prepare sizes the delay lines and coefficients
 * and has to run before process. Process then reads the transport, turns the parameters into six
 * smoothed targets, decides whether the ramps must realign to the song, and renders the channels
 * in place. Voices, ramps, smoothers and the last transport state persist between blocks.
 */
#include "tests/engine/reference/ReferenceProcessor.h"

#include <cmath>

namespace reference
{
namespace
{
// Both comparisons fail for NaN, so it comes out as the lower bound: a NaN feedback becomes -1,
// not 0.
float clampedTo (float value, float lower, float upper)
{
    if (value > upper) return upper;
    if (value >= lower) return value;
    return lower; // below the range, or not a number
}

// Corrects by a single turn, which is enough here: a phase below 1 plus an offset of at most half
// a cycle, or plus 0.666666, stays under 2.
float wrap (float x)
{
    if (x >= 1.0f) return x - 1.0f;
    if (x < 0.0f) return x + 1.0f;
    return x;
}

// Zero up to 0.1 and from 0.9, with a peak of 1 at 0.5. The delay jumps back to its shortest value
// when the phase wraps, and the closed window hides that jump.
float windowOf (float x)
{
    float w;
    if (x < 0.5f)
        w = (x - 0.1f) * 2.5f;
    else
        w = 2.5f - (x + 0.1f) * 2.5f;
    return w < 0.0f ? 0.0f : w;
}

// Advances one delay line by one sample: write, read at a fractional distance, remove DC. The
// feedback is the previous DC-free output, so a constant offset does not build up in the loop.
float voiceTick (ReferenceProcessor::Voice& v, float input, float delaySeconds, float feedback)
{
    v.buffer[static_cast<size_t> (v.writeIndex)] = input + feedback * v.lastOut;

    float d = delaySeconds;
    if (d > 0.025f)
        d = 0.025f;
    else if (! (d >= 0.0f))
        d = 0.0f; // below zero, or not a number

    // Read position behind the write index, moved up by one ring length when negative. At 44100 Hz
    // the ring holds 1102 samples; index 10 and a delay of 0.006 s (264.6 samples) give -254.6,
    // then 847.4.
    float r = static_cast<float> (v.writeIndex) - d * v.sampleRate;
    if (r < 0.0f)
        r += static_cast<float> (v.length);

    const int i0 = static_cast<int> (r);
    const float f = r - static_cast<float> (i0);
    // The remainder of a negative index is negative in C++, so the length is added before the
    // second remainder: -1 lands on the last sample.
    const auto at = [&v] (int p) { return v.buffer[static_cast<size_t> (((p % v.length) + v.length) % v.length)]; };
    const float xm1 = at (i0 - 1), x0 = at (i0), x1 = at (i0 + 1), x2 = at (i0 + 2);

    // Cubic interpolation through four neighbours, giving x0 at f = 0 and x1 at f = 1. The mix of
    // float differences and double sums, rounded once per coefficient, determines the low bits of
    // the result, so regrouping the terms can change the output.
    const float c1 = static_cast<float> (0.5 * static_cast<double> (x1 - xm1));
    const float c2 = static_cast<float> (static_cast<double> (xm1) - 2.5 * static_cast<double> (x0)
                                         + 2.0 * static_cast<double> (x1) - 0.5 * static_cast<double> (x2));
    const float c3 = static_cast<float> (0.5 * static_cast<double> (x2 - xm1) + 1.5 * static_cast<double> (x0 - x1));
    const float y = ((c3 * f + c2) * f + c1) * f + x0;

    v.dcState = (y - v.dcState) * v.dcCoefficient + v.dcState;
    const float o = y - v.dcState;
    v.lastOut = o;
    v.writeIndex = (v.writeIndex + 1) % v.length;
    return o;
}
} // namespace

void ReferenceProcessor::prepare (double sampleRate, int)
{
    // The reset of phases and smoothers waits for the next process call, where the smoothers can
    // jump to targets that are known by then.
    clearPending = true;

    const float sr = static_cast<float> (sampleRate);
    // The share of the remaining distance covered per sample: at 44100 Hz, 1 - exp(-6.2832 /
    // 11025), about 0.00057.
    const float smoothing = static_cast<float> (1.0 - std::exp (-6.283185307179586 / static_cast<double> (0.25f * sr)));
    for (auto& s : smoothers)
        s.coefficient = smoothing;

    engineSampleRate = sr;
    for (auto& v : voices)
    {
        v.sampleRate = sr;
        v.length = static_cast<int> (sr * 0.025f);
        v.buffer.assign (static_cast<size_t> (v.length), 0.0f);
        v.writeIndex = 0;
        v.lastOut = 0.0f;
        v.dcCoefficient = static_cast<float> (1.0 - static_cast<double> (std::exp (static_cast<float> (-251.32741228718345 / static_cast<double> (sr)))));
    }

    for (auto& r : ramps)
        r.increment = 1.0f / sr;
}

// Renders one sample from three consecutive voices. A pending realignment is applied before the
// phase is used, and the phase advances only after the voices have read it.
float ReferenceProcessor::renderChannel (Ramp& ramp, Voice* channelVoices, float oscillatorRate, const float* offset,
                                         float input, float range, float feedback)
{
    if (ramp.pendingResync)
    {
        // A negative rate makes the period negative: 1.5 s at -0.0833333 Hz gives -0.125, then
        // 0.875. A rate of zero makes the period infinite and the phase 0.
        const double period = 1.0 / static_cast<double> (oscillatorRate);
        const double t = static_cast<double> (ramp.increment) * *ramp.pendingResync;
        float p = static_cast<float> (std::fmod (t, period) / period);
        if (p < 0.0f)
            p += 1.0f;
        ramp.phase = p;
        ramp.pendingResync.reset();
    }

    float c = ramp.phase;
    // The offset shifts only this local copy; the stored phase advances without it.
    if (offset != nullptr)
        c = wrap (*offset * 0.5f + c);

    const float phases[3] = { c, wrap (c + 0.333333f), wrap (c + 0.666666f) };

    float heads[3];
    for (int k = 0; k < 3; ++k)
    {
        // The delay grows with the square of the phase, from 0.0001 s to 0.006 s at full range:
        // phase 0.5 gives 0.001575 s.
        const float delay = ((range * 0.0059f) * phases[k]) * phases[k] + 0.0001f;
        // The window is applied after the tick, so a silent voice still records its input and
        // keeps its feedback running.
        heads[k] = voiceTick (channelVoices[k], input, delay, feedback) * windowOf (phases[k]);
    }

    ramp.phase = ramp.increment * oscillatorRate + ramp.phase;
    if (ramp.phase >= 1.0f)
        ramp.phase -= 1.0f;
    if (ramp.phase < 0.0f)
        ramp.phase += 1.0f;

    return (heads[0] + heads[1]) + heads[2];
}

void ReferenceProcessor::process (float* const* channels, int ins, int outs, int n,
                                  const RawParameters& p, juce::AudioPlayHead* playHead)
{
    const juce::ScopedNoDenormals noDenormals;

    for (int c = ins; c < outs; ++c)
        for (int i = 0; i < n; ++i)
            channels[c][i] = 0.0f;

    if (clearPending)
    {
        for (auto& s : smoothers)
            s.jump = true;
        for (auto& v : voices)
        {
            v.writeIndex = 0;
            v.lastOut = 0.0f;
            std::fill (v.buffer.begin(), v.buffer.end(), 0.0f);
        }
        for (auto& r : ramps)
            r.phase = 0.0f;
        clearPending = false;
    }

    // Transport, with the defaults of a host that tells nothing.
    double bpm = 120.0, timeInSamples = 0.0, ppq = 0.0, barStart = 0.0;
    bool playing = false, songPositionKnown = false;
    if (playHead != nullptr)
        if (const auto position = playHead->getPosition())
        {
            if (position->getBpm()) bpm = *position->getBpm();
            if (position->getTimeInSamples()) timeInSamples = static_cast<double> (*position->getTimeInSamples());
            if (position->getPpqPosition()) ppq = *position->getPpqPosition();
            if (position->getPpqPositionOfLastBarStart()) barStart = *position->getPpqPositionOfLastBarStart();
            playing = position->getIsPlaying();
            songPositionKnown = position->getPpqPosition().hasValue();
        }

    // NaN fails the first comparison, so it counts as unusable too. The rate then uses 120, but
    // realignment is held back.
    const bool tempoUsable = static_cast<float> (bpm) > 0.0f && static_cast<float> (bpm) <= 1.0e6f;
    if (! tempoUsable)
        bpm = 120.0;
    hostBpm = static_cast<float> (bpm);

    // Targets.
    const bool sync = p.sync != 0.0f;
    float rate;
    if (sync)
    {
        const int k = static_cast<int> (clampedTo (p.rateNumerator, 0.0f, 31.0f));
        // Skips zero, which would divide by zero below: 0 to 15 become -16 to -1, and 16 to 31
        // become 1 to 16.
        const int numerator = k < 16 ? k - 16 : k - 15;
        const int denominator = static_cast<int> (clampedTo (p.rateDenominator, 1.0f, 16.0f));
        // 240 / bpm is the length of four quarter notes in seconds: 1/4 at 120 bpm lasts 0.5 s, a
        // rate of 2 Hz.
        rate = 1.0f / ((static_cast<float> (numerator) / static_cast<float> (denominator)) * (240.0f / hostBpm));
        if (! std::isfinite (rate))
            rate = 0.0f;
    }
    else
    {
        rate = -clampedTo (p.frequency, -20.0f, 20.0f);
    }

    // The order is fixed by the smoothers and by the indices into v further down: range, feedback,
    // rate, stereo, level, mix.
    const float targets[6] = { clampedTo (p.range * 0.16666667f, 0.0f, 1.0f), clampedTo (p.feedback * 0.01f, -1.0f, 1.0f),
                               rate, clampedTo (p.stereo * 0.01f, -1.0f, 1.0f),
                               clampedTo (p.level * 0.01f, 0.0f, 1.0f), clampedTo (p.mix * 0.01f, 0.0f, 1.0f) };

    bool glides[6];
    for (size_t k = 0; k < 6; ++k)
    {
        if (smoothers[k].jump)
        {
            smoothers[k].current = targets[k];
            smoothers[k].jump = false;
        }
        // Decided once per block, after any jump, so a smoother that starts on its target holds it
        // throughout.
        glides[k] = ! (smoothers[k].current == targets[k]);
    }

    // Realignment to the song position.
    realignedInLastBlock = false;
    if (sync && playing)
    {
        // Zero when the song advanced by exactly this block's length since the previous call. More
        // than one sample either way counts as a jump.
        const double jump = timeInSamples - lastTimeInSamples - static_cast<double> (n);
        if (wasPlaying != playing || jump > 1.0 || jump < -1.0 || ! (rate == lastRate) || lastSync != sync)
            needResync = true;
    }
    // Updated on every block, synced or not, and only after the comparisons above, which need the
    // previous values.
    wasPlaying = playing;
    lastRate = rate;
    lastSync = sync;
    lastTimeInSamples = timeInSamples;

    if (sync && playing && needResync)
    {
        const double samplesPerBar = static_cast<double> (engineSampleRate) * 60.0 * 4.0 / bpm;
        // Song position in samples: at 48000 Hz and 120 bpm a bar of four quarters is 96000, so
        // quarter 3 with the bar start at 0 gives 72000.
        const double position = (samplesPerBar * barStart) * 0.25 + ((ppq - barStart) * samplesPerBar) * 0.25;

        // Nothing to realign to without a position, or with one that cannot be computed:
        // the realignment waits for a block that has one.
        if (songPositionKnown && tempoUsable && std::isfinite (position))
        {
            enginePendingResync = position;
            needResync = false;
            realignedInLastBlock = true;
        }
    }

    if (enginePendingResync)
    {
        // Both ramps get the same position, so left and right differ only by the stereo offset.
        for (auto& r : ramps)
            r.pendingResync = enginePendingResync;
        enginePendingResync.reset();
    }

    // Sample by sample.
    for (int i = 0; i < n; ++i)
    {
        float v[6];
        for (size_t k = 0; k < 6; ++k)
        {
            auto& s = smoothers[k];
            if (glides[k])
                s.current = (targets[k] - s.current) * s.coefficient + s.current;
            v[k] = glides[k] ? s.current : targets[k];
        }

        // Three voices a third of a cycle apart pass their peaks in turn, so at a third of the
        // rate the peaks follow one another at the full rate.
        const float oscillatorRate = v[2] * 0.333333f;
        // Both inputs are read before channel 0 is overwritten; with a mono input the right side
        // would otherwise process the left output.
        const float dryL = channels[0][i];
        const float dryR = ins > 1 ? channels[1][i] : dryL;

        const float wetL = renderChannel (ramps[0], voices.data(), oscillatorRate, nullptr, dryL, v[0], v[1]);
        channels[0][i] = ((v[4] * wetL) * v[5]) + ((1.0f - v[5]) * dryL);

        if (outs > 1)
        {
            const float wetR = renderChannel (ramps[1], voices.data() + 3, oscillatorRate, &v[3], dryR, v[0], v[1]);
            channels[1][i] = ((v[4] * wetR) * v[5]) + ((1.0f - v[5]) * dryR);
        }
    }
}
} // namespace reference
