#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace morvane::test
{
/** True when no sample of any channel is NaN or infinite. */
inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;
    return true;
}

/** Bit-exact equality of two runs of n floats; the message names the first difference,
    after the given prefix. */
inline testing::AssertionResult sameBits (const float* expected, const float* actual, size_t n, const char* where = "")
{
    for (size_t i = 0; i < n; ++i)
        if (std::memcmp (expected + i, actual + i, sizeof (float)) != 0)
            return testing::AssertionFailure() << where << "sample " << i << ": expected " << juce::String (expected[i], 9)
                                               << ", got " << juce::String (actual[i], 9);

    return testing::AssertionSuccess();
}

/** Bit-exact equality of two floats, with both in the message. */
inline testing::AssertionResult sameBits (float expected, float actual)
{
    return sameBits (&expected, &actual, 1);
}

/** Bit-exact equality of two arrays of floats, with the first difference in the message. */
inline testing::AssertionResult sameBits (const std::vector<float>& expected, const std::vector<float>& actual)
{
    if (expected.size() != actual.size())
        return testing::AssertionFailure() << "sizes differ: " << expected.size() << " and " << actual.size();

    return sameBits (expected.data(), actual.data(), expected.size());
}

/** Bit-exact equality of two blocks, with the first difference in the message. */
inline testing::AssertionResult sameBits (const juce::AudioBuffer<float>& expected, const juce::AudioBuffer<float>& actual)
{
    if (expected.getNumChannels() != actual.getNumChannels() || expected.getNumSamples() != actual.getNumSamples())
        return testing::AssertionFailure() << "blocks differ in size";

    for (int c = 0; c < expected.getNumChannels(); ++c)
    {
        const auto where = "channel " + std::to_string (c) + " ";
        auto result = sameBits (expected.getReadPointer (c), actual.getReadPointer (c),
                                static_cast<size_t> (expected.getNumSamples()), where.c_str());
        if (! result)
            return result;
    }

    return testing::AssertionSuccess();
}
} // namespace morvane::test
