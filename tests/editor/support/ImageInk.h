#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace morvane::test
{
/** What a control drew on its transparent snapshot, for controls that draw only lines
    or text, whose edge pixels depend on anti-aliasing. */

/** Whether the most opaque pixel of the image (where a line or a glyph stem covers a
    whole pixel) is the expected colour; as pixelIs, the image is written out on
    failure. */
testing::AssertionResult inkIs (const juce::Image& image, juce::Colour expected, const juce::String& name);

/** The smallest rectangle holding every pixel at least as opaque as minimumAlpha;
    empty when there is none. */
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::uint8 minimumAlpha = 1);

/** Whether every pixel of the two images is the same. */
bool sameImage (const juce::Image& a, const juce::Image& b);
} // namespace morvane::test
