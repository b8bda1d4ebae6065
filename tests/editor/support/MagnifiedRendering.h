#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace morvane::test
{
/** A component rendered at a magnification and checked at points of its own
    coordinates. Magnified, the controls' small marks and thin strokes cover whole pixels,
    so a check at their centre sees their colour rather than an anti-aliased blend. */
class MagnifiedRendering
{
public:
    static constexpr float defaultScale = 4.0f;

    MagnifiedRendering (juce::Component& component, juce::String name, float scale = defaultScale);

    /** Whether the pixel under the point (in the component's coordinates) has the colour,
        within a small tolerance; a failure writes the image out under the rendering's
        name and the point. */
    testing::AssertionResult colourAt (juce::Point<float> point, juce::Colour expected) const;

    /** The centre of the pixels of the area (in the component's coordinates) that have the
        colour, in the component's coordinates; the area's centre when none has it. Finer
        than one pixel, so it tells where a shape lies more exactly than colourAt. */
    juce::Point<float> centreOfColour (juce::Colour colour, juce::Rectangle<float> area) const;

    const juce::Image image;

private:
    const juce::String name;
    const float scale;
};
} // namespace morvane::test
