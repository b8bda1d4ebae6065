/*
 * Checks the shape button's icons pixel by pixel, its starting state and when it repaints. Each
 * icon is described as polylines, from which strokeCoverage works out how much of a pixel a
 * 2-pixel stroke covers. The alpha of the button's snapshot has to agree across the whole image,
 * so ink in a wrong place fails as well as missing ink.
 */
#include "editor/EditorLook.h"
#include "editor/Tarrowind_ShapeButton.h"
#include "tests/editor/support/EditorTestSupport.h"
#include "tests/editor/support/ImageInk.h"
#include "tests/editor/support/RepaintCounter.h"

#include <vector>

using namespace morvane::test;
using tarrowind::Tarrowind_ShapeButton;

namespace
{
using Polyline = std::vector<juce::Point<float>>;

/** An icon as its lines run, in the button's pixel coordinates. */
struct IconCase
{
    const char* name;
    int shape;
    int size; // of the square button
    std::vector<Polyline> lines;
};

/** The outline of a rectangle whose corners are quarter circles, as a closed polyline
    fine enough to stand for the curves. */
Polyline roundedRectangleOutline (juce::Rectangle<float> area, float cornerSize)
{
    constexpr int stepsPerCorner = 12;
    // Shrinking the area by the corner size puts the corners of inner at the centres of the
    // quarter circles.
    const auto inner = area.reduced (cornerSize);
    const juce::Point<float> centres[] = { inner.getTopRight(), inner.getBottomRight(), inner.getBottomLeft(),
                                           inner.getTopLeft() };
    Polyline outline;
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= stepsPerCorner; ++step)
        {
            // JUCE measures the angle clockwise from the top, so corner 0 sweeps 0 to 90 degrees
            // about the top right centre, and the centres have to be listed clockwise too. Twelve
            // steps of 7.5 degrees stray from a 1.5-pixel curve by about 0.003 pixels.
            const auto angle = juce::MathConstants<float>::halfPi * ((float) corner + (float) step / stepsPerCorner);
            outline.push_back (centres[corner].getPointOnCircumference (cornerSize, angle));
        }
    // Closes the top side; the other straight sides come from joining one corner's end to the next
    // one's start.
    outline.push_back (outline.front());
    return outline;
}

/** How much of the pixel a round-ended 2-pixel stroke along the lines covers, sampled
    on a fine grid: what an exact anti-aliasing renderer would make of it. */
float strokeCoverage (const IconCase& icon, int x, int y)
{
    constexpr float halfStroke = 1.0f;
    constexpr int samples = 10;

    int covered = 0;
    for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx)
        {
            // Samples sit at the centres of a 10 by 10 grid, at 0.05, 0.15 and so on, so coverage
            // comes in steps of 0.01.
            const juce::Point<float> point (x + (sx + 0.5f) / samples, y + (sy + 0.5f) / samples);
            const auto onStroke = [&]
            {
                for (const auto& line : icon.lines)
                    for (size_t i = 0; i + 1 < line.size(); ++i)
                    {
                        juce::Point<float> nearest;
                        // The distance is to the segment, not to the endless line, which gives the
                        // stroke its round ends. One hit is enough, so the crossing of the plus is
                        // not counted twice.
                        if (juce::Line<float> (line[i], line[i + 1]).getDistanceFromPoint (point, nearest) <= halfStroke)
                            return true;
                    }
                return false;
            };
            covered += onStroke() ? 1 : 0;
        }
    return (float) covered / (samples * samples);
}

/** Every pixel is as opaque as the stroke covers it (within what anti-aliasing and the
    sampling leave open), and the pixels it covers wholly carry the ink. */
void expectStrokedAlong (const juce::Image& image, const IconCase& icon, juce::Colour ink)
{
    constexpr float coverageTolerance = 0.1f;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto expected = strokeCoverage (icon, x, y);
            const auto alpha = image.getPixelAt (x, y).getFloatAlpha();
            EXPECT_NEAR (alpha, expected, coverageTolerance) << icon.name << " at (" << x << ", " << y << ")";

            // An exact comparison works, as 100 of 100 samples give precisely 1. A partly covered
            // pixel is judged by its alpha alone.
            if (expected == 1.0f)
            {
                EXPECT_TRUE (pixelIs (image, x, y, ink, juce::String ("icon-") + icon.name));
            }
        }
}

// The corner icons follow the size: the top-left one ends at size - 8 (12, then 22), the
// bottom-right one at size - 7 (13, then 23).
const IconCase iconCases[] = {
    { "top-left-20", Tarrowind_ShapeButton::topLeftCorner, 20, { { { 7, 12 }, { 7, 7 }, { 12, 7 } } } },
    { "bottom-right-20", Tarrowind_ShapeButton::bottomRightCorner, 20, { { { 8, 13 }, { 13, 13 }, { 13, 8 } } } },
    { "left-chevron", Tarrowind_ShapeButton::leftChevron, 20, { { { 12, 6 }, { 8, 10 }, { 12, 14 } } } },
    { "right-chevron", Tarrowind_ShapeButton::rightChevron, 20, { { { 8, 6 }, { 12, 10 }, { 8, 14 } } } },
    { "plus", Tarrowind_ShapeButton::plusSign, 20, { { { 8, 6 }, { 8, 14 } }, { { 4, 10 }, { 12, 10 } } } },
    { "box", Tarrowind_ShapeButton::roundedBox, 20, { roundedRectangleOutline ({ 5, 6, 10, 8 }, 1.5f) } },
    // On a larger button the corners follow the size and the other icons stay put.
    { "top-left-30", Tarrowind_ShapeButton::topLeftCorner, 30, { { { 7, 22 }, { 7, 7 }, { 22, 7 } } } },
    { "bottom-right-30", Tarrowind_ShapeButton::bottomRightCorner, 30, { { { 8, 23 }, { 23, 23 }, { 23, 8 } } } },
    { "left-chevron-30", Tarrowind_ShapeButton::leftChevron, 30, { { { 12, 6 }, { 8, 10 }, { 12, 14 } } } },
    { "plus-30", Tarrowind_ShapeButton::plusSign, 30, { { { 8, 6 }, { 8, 14 } }, { { 4, 10 }, { 12, 10 } } } },
    { "box-30", Tarrowind_ShapeButton::roundedBox, 30, { roundedRectangleOutline ({ 5, 6, 10, 8 }, 1.5f) } },
};
} // namespace

TEST (ShapeButton, StrokesEachIconAlongItsLinesAndNothingElse)
{
    // Fully opaque, so a pixel's alpha shows the coverage and nothing of the ink.
    const juce::Colour ink { 0xffd9e360u };
    for (const auto& icon : iconCases)
    {
        Tarrowind_ShapeButton button;
        button.setColour (tarrowind::buttonUpColourId, ink);
        button.setSize (icon.size, icon.size);
        button.setShape (icon.shape);
        EXPECT_EQ (button.getShape(), icon.shape);

        expectStrokedAlong (snapshotOf (button), icon, ink);
    }
}

TEST (ShapeButton, StartsWithTheTopLeftCornerAndDrawsNothingForAnUnknownIcon)
{
    Tarrowind_ShapeButton button;
    button.setSize (20, 20);
    EXPECT_EQ (button.getShape(), Tarrowind_ShapeButton::topLeftCorner);
    // Relies on the first table entry being the 20-pixel top-left corner; with no colour set the
    // ink is white.
    expectStrokedAlong (snapshotOf (button), iconCases[0], juce::Colours::white);

    for (const int unknown : { -1, 6, 1000 })
    {
        button.setShape (unknown);
        EXPECT_TRUE (inkBounds (snapshotOf (button)).isEmpty()) << unknown;
    }
}

TEST (ShapeButton, RepaintsOnlyWhenTheIconChanges)
{
    Tarrowind_ShapeButton button;
    button.setBounds (0, 0, 20, 20);
    button.setVisible (true);
    // Created after the bounds and visibility are set, so their repaints are not counted. Both are
    // needed, since JUCE ignores repaint requests for a hidden or empty component.
    const RepaintCounter repaints (button);

    button.setShape (Tarrowind_ShapeButton::topLeftCorner);
    EXPECT_EQ (repaints.count(), 0) << "the icon it already shows";

    button.setShape (Tarrowind_ShapeButton::plusSign);
    EXPECT_EQ (repaints.count(), 1);

    button.setShape (Tarrowind_ShapeButton::plusSign);
    EXPECT_EQ (repaints.count(), 1);
}
