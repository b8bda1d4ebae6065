/*
 * Stores a flat button's two colours on the button itself and picks between them by its current
 * mouse state when asked.
 */
#include "editor/FlatButtonColours.h"

#include "editor/EditorLook.h"

namespace tarrowind
{
void makeFlatButton (juce::Button& button, juce::Colour upColour)
{
    button.setTriggeredOnMouseDown (true);
    button.setColour (buttonUpColourId, upColour);
    button.setColour (buttonDownColourId, juce::Colours::grey);
}

juce::Colour currentFlatButtonColour (const juce::Component& button)
{
    // Both colours sit on the button, so a parent's setting must not replace them.
    constexpr bool askParent = false;
    return button.findColour (button.isMouseButtonDown() ? buttonDownColourId : buttonUpColourId, askParent);
}
} // namespace tarrowind
