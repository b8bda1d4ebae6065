/*
 * Judges line and text drawings by their opacity, and compares whole images pixel by pixel. The
 * colour check finds the most opaque pixel and hands it to pixelIs.
 */
#include "tests/editor/support/ImageInk.h"

#include "tests/editor/support/EditorTestSupport.h"

namespace morvane::test
{
testing::AssertionResult inkIs (const juce::Image& image, juce::Colour expected, const juce::String& name)
{
    // Starts at (0, 0) and moves only to a strictly more opaque pixel, so the first of equals wins
    // and a blank image is judged by its corner.
    juce::Point<int> strongest;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > image.getPixelAt (strongest.x, strongest.y).getAlpha())
                strongest = { x, y };

    return pixelIs (image, strongest.x, strongest.y, expected, name);
}

juce::Rectangle<int> inkBounds (const juce::Image& image, juce::uint8 minimumAlpha)
{
    // The first hit replaces the empty rectangle; later ones widen it. Hits at (3, 4) and (6, 4)
    // give x 3, y 4, width 4, height 1.
    juce::Rectangle<int> bounds;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() >= minimumAlpha)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace morvane::test
