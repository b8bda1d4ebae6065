/*
 * Mixes short mono voices into one cleared stereo buffer: decaying plucked notes first, then noise
 * bursts. A single seeded generator runs through the voices in turn, so changing their order,
 * number or length alters the random samples of those that follow.
 */
#include "tools/DemoSignal.h"

#include <vector>

namespace morvane
{
namespace
{
constexpr double ringOutSeconds = 2.0;
constexpr double noteSpacingSeconds = 0.375;
constexpr int randomSeed = 20100;

// A minor pentatonic, up and back down.
constexpr double arpeggioHz[] = { 220.0, 261.63, 293.66, 329.63, 392.0, 440.0, 392.0, 329.63, 293.66, 261.63 };

// Adds instead of overwriting, because 1.5 s notes started 0.375 s apart overlap up to four deep.
// A voice running past the end is cut there; start must not be negative.
void addToStereo (juce::AudioBuffer<float>& out, int start, const std::vector<float>& mono, float pan)
{
    // Constant-power pan, pan from -1 (left) to +1 (right).
    const auto angle = (pan + 1.0f) * juce::MathConstants<float>::pi * 0.25f;
    // At pan -0.6 the angle is 0.1 pi, giving about 0.95 left and 0.31 right, whose squares sum to
    // 1.
    const float gains[] = { std::cos (angle), std::sin (angle) };
    const auto length = juce::jmin ((int) mono.size(), out.getNumSamples() - start);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            out.addSample (channel, start + i, mono[(size_t) i] * gains[channel]);
}

std::vector<float> pluck (double frequency, double sampleRate, int length, juce::Random& random)
{
    // A delay line filled with noise, averaged on every pass: the string's decay.
    std::vector<float> string ((size_t) juce::jmax (2, juce::roundToInt (sampleRate / frequency)));

    for (auto& sample : string)
        sample = random.nextFloat() * 2.0f - 1.0f;

    std::vector<float> tone ((size_t) length);

    for (size_t i = 0; i < tone.size(); ++i)
    {
        const auto here = i % string.size();
        const auto next = (i + 1) % string.size();
        tone[i] = string[here];
        // The weights sum to 0.996, so even a constant level fades. At the last index, next wraps
        // to slot 0, already rewritten in this pass.
        string[here] = 0.498f * (string[here] + string[next]);
    }

    return tone;
}

std::vector<float> noiseBurst (double sampleRate, juce::Random& random)
{
    std::vector<float> burst ((size_t) (sampleRate * 0.06));

    for (size_t i = 0; i < burst.size(); ++i)
    {
        const auto envelope = 1.0f - (float) i / (float) burst.size();
        burst[i] = (random.nextFloat() * 2.0f - 1.0f) * 0.5f * envelope * envelope;
    }

    return burst;
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds)
{
    juce::AudioBuffer<float> signal (2, (int) (sampleRate * seconds));
    signal.clear();

    juce::Random random (randomSeed);
    // For 8 s this is 6.0, so 16 notes start, the last at 5.625 s. At 2 s or less the signal stays
    // silent.
    const auto notesEnd = seconds - ringOutSeconds;
    const auto noteLength = (int) (sampleRate * 1.5);
    int note = 0;

    for (double time = 0.0; time < notesEnd; time += noteSpacingSeconds, ++note)
    {
        const auto frequency = arpeggioHz[(size_t) note % std::size (arpeggioHz)];
        const auto pan = note % 2 == 0 ? -0.6f : 0.6f;
        auto tone = pluck (frequency, sampleRate, noteLength, random);

        for (auto& sample : tone)
            sample *= 0.3f;

        addToStereo (signal, (int) (time * sampleRate), tone, pan);
    }

    for (const auto burstTime : { 1.5, 3.0, 4.5 })
        if (burstTime < notesEnd)
            addToStereo (signal, (int) (burstTime * sampleRate), noiseBurst (sampleRate, random), 0.0f);

    return signal;
}
} // namespace morvane
