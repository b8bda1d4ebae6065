#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace morvane
{
/** A short stereo test signal made in memory, the same on every run: plucked strings
    (Karplus-Strong) playing a slow arpeggio across the stereo field, and a few short
    noise bursts, so a modulated delay has both sustained tones and transients to
    work on. The last two seconds are left for the effect's echoes to ring out.

    @param sampleRate  the rate of the signal
    @param seconds     its length
*/
juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds);
} // namespace morvane
