/*
 * Draws a button's icon as a stroked outline picked by an integer shape. setShape stores the
 * number and asks for a repaint; paint then has iconPath build the outline for the current size
 * and strokes it in the button's current colour. A number with no icon yields no path, so nothing
 * is drawn.
 */
#include "editor/Tarrowind_ShapeButton.h"

#include "editor/FlatButtonColours.h"

#include <initializer_list>
#include <optional>

namespace tarrowind
{
namespace
{
// The corner icons keep these distances from the button's edges at any size. The
// other icons are drawn at fixed coordinates of the 20 x 20 button.
constexpr float cornerNearInset = 7.0f;
constexpr float cornerFarInset = 8.0f;

constexpr float chevronTop = 6.0f;
constexpr float chevronMiddle = 10.0f;
constexpr float chevronBottom = 14.0f;
// The names fit the left chevron, which runs (12, 6), (8, 10), (12, 14); the right one swaps the
// two x values and runs (8, 6), (12, 10), (8, 14).
constexpr float chevronOpenX = 12.0f;
constexpr float chevronPointX = 8.0f;

constexpr float plusCentreX = 8.0f;
constexpr float plusCentreY = 10.0f;
constexpr float plusHalfLength = 4.0f;

const juce::Rectangle<float> boxArea { 5.0f, 6.0f, 10.0f, 8.0f };
constexpr float boxCornerSize = 1.5f;

// Half the stroke's width falls on each side of the path, so an icon reaches 1 unit beyond its
// coordinates.
const juce::PathStrokeType iconStroke { 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };

// Joins the points in order and leaves the path open. The list must hold at least one point, since
// the first is read unconditionally.
juce::Path polyline (std::initializer_list<juce::Point<float>> points)
{
    juce::Path path;
    path.startNewSubPath (*points.begin());
    for (auto point = points.begin() + 1; point != points.end(); ++point)
        path.lineTo (*point);
    return path;
}

std::optional<juce::Path> iconPath (int shape, float w, float h)
{
    switch (shape)
    {
        // At 20 x 20 this runs (7, 12), (7, 7), (12, 7).
        case Tarrowind_ShapeButton::topLeftCorner:
            return polyline ({ { cornerNearInset, h - cornerFarInset },
                               { cornerNearInset, cornerNearInset },
                               { w - cornerFarInset, cornerNearInset } });

        // The top left icon turned by half a turn: at 20 x 20 it runs (8, 13), (13, 13), (13, 8).
        case Tarrowind_ShapeButton::bottomRightCorner:
            return polyline ({ { cornerFarInset, h - cornerNearInset },
                               { w - cornerNearInset, h - cornerNearInset },
                               { w - cornerNearInset, cornerFarInset } });

        case Tarrowind_ShapeButton::leftChevron:
            return polyline ({ { chevronOpenX, chevronTop }, { chevronPointX, chevronMiddle }, { chevronOpenX, chevronBottom } });

        case Tarrowind_ShapeButton::rightChevron:
            return polyline ({ { chevronPointX, chevronTop }, { chevronOpenX, chevronMiddle }, { chevronPointX, chevronBottom } });

        case Tarrowind_ShapeButton::plusSign:
        {
            juce::Path path;
            path.startNewSubPath (plusCentreX, plusCentreY - plusHalfLength);
            path.lineTo (plusCentreX, plusCentreY + plusHalfLength);
            // A second sub-path lifts the pen; without it a line would join the foot of the
            // upright to the left end of the bar.
            path.startNewSubPath (plusCentreX - plusHalfLength, plusCentreY);
            path.lineTo (plusCentreX + plusHalfLength, plusCentreY);
            return path;
        }

        case Tarrowind_ShapeButton::roundedBox:
        {
            juce::Path path;
            // The four flags round all four corners. The box spans 5 to 15 across and 6 to 14
            // down, centred on (10, 10).
            path.addRoundedRectangle (boxArea.getX(), boxArea.getY(), boxArea.getWidth(), boxArea.getHeight(),
                                      boxCornerSize, boxCornerSize, true, true, true, true);
            return path;
        }

        default:
            return std::nullopt;
    }
}
} // namespace

Tarrowind_ShapeButton::Tarrowind_ShapeButton() : juce::TextButton ("Shape")
{
    makeFlatButton (*this, juce::Colours::white);
}

Tarrowind_ShapeButton::~Tarrowind_ShapeButton() = default;

void Tarrowind_ShapeButton::setShape (int newShape)
{
    if (newShape == shape)
        return;

    shape = newShape;
    repaint();
}

void Tarrowind_ShapeButton::paint (juce::Graphics& g)
{
    g.setColour (currentFlatButtonColour (*this));

    if (const auto icon = iconPath (shape, (float) getWidth(), (float) getHeight()))
        g.strokePath (*icon, iconStroke);
}

void Tarrowind_ShapeButton::buttonClicked (juce::Button*)
{
    repaint();
}
} // namespace tarrowind
