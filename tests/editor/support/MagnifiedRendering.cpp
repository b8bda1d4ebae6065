/*
 * Takes one magnified snapshot at construction and answers colour questions from it. Points and
 * areas are multiplied by the scale to reach pixels, and results are divided by it again. Later
 * changes to the component do not show.
 */
#include "tests/editor/support/MagnifiedRendering.h"

#include "tests/editor/support/EditorTestSupport.h"

namespace morvane::test
{
namespace
{
constexpr int colourTolerance = 8;
}

MagnifiedRendering::MagnifiedRendering (juce::Component& component, juce::String renderingName, float renderScale)
    : image (snapshotOf (component, renderScale)),
      name (std::move (renderingName)),
      scale (renderScale)
{
}

testing::AssertionResult MagnifiedRendering::colourAt (juce::Point<float> point, juce::Colour expected) const
{
    // Truncation picks the pixel that contains the point: at scale 4, x 10.3 becomes 41.2 and so
    // pixel 41.
    const auto pixel = (point * scale).toInt();
    return pixelIs (image, pixel.x, pixel.y, expected,
                    name + "-at-" + juce::String (point.x, 1) + "-" + juce::String (point.y, 1), colourTolerance);
}

juce::Point<float> MagnifiedRendering::centreOfColour (juce::Colour colour, juce::Rectangle<float> area) const
{
    const auto pixels = (area * scale).getSmallestIntegerContainer().getIntersection (image.getBounds());

    juce::Point<double> sum;
    int count = 0;
    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
        {
            if (colourIsNear (image.getPixelAt (x, y), colour, colourTolerance))
            {
                // Pixel centres are summed, not corners: columns 40 and 41 average to 41.0, which
                // at scale 4 is 10.25.
                sum += { x + 0.5, y + 0.5 };
                ++count;
            }
        }

    // Also keeps the division below from dividing by zero.
    if (count == 0)
        return area.getCentre();
    return (sum / (double) count / (double) scale).toFloat();
}
} // namespace morvane::test
