#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace morvane::test
{
/** Noise in the first ins channels and silence in the rest, the same for every run with
    the same seed, so that two runs differ only where the plug-in does. */
inline void fillWithNoise (juce::AudioBuffer<float>& block, int ins, int seed)
{
    juce::Random random (seed);
    for (int c = 0; c < block.getNumChannels(); ++c)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (c, i, c < ins ? random.nextFloat() - 0.5f : 0.0f);
}
} // namespace morvane::test
