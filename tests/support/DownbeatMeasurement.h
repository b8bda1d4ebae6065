#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace morvane::test
{
/** What a playback with a pre-roll (a count-in at negative song positions) must sound
    like from the downbeat on: as a playback started at the downbeat, and without a
    click where the song passes 0. The sessions play at 120 bpm and 48 kHz in blocks
    of 512 samples, with "Sync" on and the sweep set to a fraction of the bar. */
namespace downbeat
{
constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;
constexpr double samplesPerQuarter = sampleRate * 60.0 / bpm;
constexpr int blockSize = 512;

/** A synced sweep: the "Rate N" choice index and the "Rate D" value. */
struct Sweep
{
    int numeratorIndex, denominator;
    const char* name;
};

/** Sweeps whose cycles do not fill a bar a whole number of times, so that a pre-roll
    that is a bar off lands on the wrong phase. */
inline const Sweep sweeps[] = { { 23, 4, "+8/4" }, { 18, 7, "+3/7" }, { 30, 14, "+15/14" } };

/** The settings of a session, as a host sets them: parameter names and normalised
    values. The widest sweep, half the stereo offset, and only the wet signal. */
inline std::vector<std::pair<juce::String, float>> hostSettings (const Sweep& sweep)
{
    return { { "Sync", 1.0f },
             { "Rate N", static_cast<float> (sweep.numeratorIndex) / 31.0f },
             { "Rate D", static_cast<float> (sweep.denominator - 1) / 15.0f },
             { "Range", 1.0f },
             { "Stereo", 0.75f },
             { "Level", 1.0f },
             { "Mix", 1.0f } };
}

/** Pre-rolls in quarter notes: a whole bar, and one that ends inside a block. */
inline const double preRolls[] = { -4.0, -1.5 };

/** Plays the input through a fresh instance set to the sweep, from the given quarter
    note on (the sample position is that many quarters at the tempo), and returns the
    output. */
using Player = std::function<juce::AudioBuffer<float> (const Sweep&, double startQuarter,
                                                       const juce::AudioBuffer<float>& input)>;

struct Measurement
{
    float differenceFromDownbeatStart; ///< largest output difference after the downbeat
    float bendAtDownbeat;              ///< largest second difference around the downbeat
    float bendLater;                   ///< largest second difference once any click has died away
};

/** Stereo, 0.5 × sin (2π × 220 Hz) from the sample `start` on, with sample `zeroPhase`
    at phase 0; silence before `start`. */
inline juce::AudioBuffer<float> sine (int length, int start, int zeroPhase)
{
    juce::AudioBuffer<float> audio (2, length);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
        {
            const auto angle = juce::MathConstants<double>::twoPi * 220.0 * (i - zeroPhase) / sampleRate;
            audio.setSample (c, i, i < start ? 0.0f : 0.5f * static_cast<float> (std::sin (angle)));
        }
    return audio;
}

/** The largest second difference |x[i + 1] − 2 x[i] + x[i − 1]| of any channel over
    from ≤ i < to: how sharply the signal bends, which a click makes large. */
inline float largestBend (const juce::AudioBuffer<float>& audio, int from, int to)
{
    auto largest = 0.0f;
    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const auto* x = audio.getReadPointer (c);
        for (int i = juce::jmax (1, from); i < juce::jmin (to, audio.getNumSamples() - 1); ++i)
            largest = juce::jmax (largest, std::abs (x[i + 1] - 2.0f * x[i] + x[i - 1]));
    }
    return largest;
}

/** Plays the sweep with the pre-roll and from the downbeat, each for at least four
    seconds after the downbeat, and measures the pre-roll's output against the other. */
inline Measurement measure (const Player& play, const Sweep& sweep, double preRollQuarters)
{
    const auto preRoll = juce::roundToInt (-preRollQuarters * samplesPerQuarter);
    const auto after = 375 * blockSize;

    // Whole blocks only: a shorter last block is a cause to realign.
    const auto withPreRoll = (preRoll + after + blockSize - 1) / blockSize * blockSize;

    const auto fromDownbeat = play (sweep, 0.0, sine (after, 0, 0));
    const auto silentPreRoll = play (sweep, preRollQuarters, sine (withPreRoll, preRoll, preRoll));

    auto difference = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < after; ++i)
            difference = juce::jmax (difference, std::abs (silentPreRoll.getSample (c, preRoll + i) - fromDownbeat.getSample (c, i)));

    // With feedback a click comes round again for a while; a second on, it has gone.
    const auto through = play (sweep, preRollQuarters, sine (withPreRoll, 0, preRoll));
    return { difference,
             largestBend (through, preRoll - blockSize, preRoll + blockSize),
             largestBend (through, preRoll + static_cast<int> (sampleRate), preRoll + after) };
}

/** Every sweep with every pre-roll: from the downbeat on within the tolerance of a
    playback started there, and bending there no more than twice as sharply as later. */
inline void expectEveryPreRollToRunIntoTheDownbeat (const Player& play, float tolerance)
{
    for (const auto& sweep : sweeps)
        for (const auto preRoll : preRolls)
        {
            SCOPED_TRACE (testing::Message() << sweep.name << ", pre-roll of " << preRoll << " quarter notes");
            const auto measured = measure (play, sweep, preRoll);
            EXPECT_LT (measured.differenceFromDownbeatStart, tolerance);
            EXPECT_LE (measured.bendAtDownbeat, 2.0f * measured.bendLater);
        }
}
} // namespace downbeat
} // namespace morvane::test
