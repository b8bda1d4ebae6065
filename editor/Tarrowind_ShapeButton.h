#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarrowind
{
/** A flat button that strokes one of six line icons and nothing else: no background,
    border, focus mark or text.

    It fires at the press, and draws its icon in buttonUpColourId, or in
    buttonDownColourId while a mouse button is held on it; it is not dimmed when
    disabled. The corner icons follow the button's size, the others are laid out for the
    20 x 20 pixels the editor gives them. Message thread only.
*/
class Tarrowind_ShapeButton : public juce::TextButton,
                              public juce::Button::Listener
{
public:
    /** The icons, by the ids that setShape takes. */
    enum Icon
    {
        topLeftCorner = 0,     ///< an L turned to the top left, following the size
        bottomRightCorner = 1, ///< the same turned half a turn, at the bottom right
        leftChevron = 2,       ///< <
        rightChevron = 3,      ///< >
        plusSign = 4,          ///< +, centred two pixels left of the middle
        roundedBox = 5         ///< a small rounded rectangle
    };

    /** White at rest, grey while pressed, and the top-left corner icon. */
    Tarrowind_ShapeButton();
    ~Tarrowind_ShapeButton() override;

    /** Shows another icon; an id outside the six draws nothing. The current id again
        does nothing, not even a repaint. */
    void setShape (int newShape);

    /** The icon id last set. */
    int getShape() const noexcept { return shape; }

    void paint (juce::Graphics& g) override;

    /** Repaints this button, whichever button clicked; only where a user registers it. */
    void buttonClicked (juce::Button* button) override;

private:
    juce::int32 shape = topLeftCorner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarrowind_ShapeButton)
};
} // namespace tarrowind
