/*
 * Draws the button as one line of text: paint reads the stored string and the current flat-button
 * colour afresh, so a change to either becomes visible at the next repaint.
 */
#include "editor/Tarrowind_TextButton.h"

#include "editor/EditorLook.h"
#include "editor/FlatButtonColours.h"

namespace tarrowind
{
Tarrowind_TextButton::Tarrowind_TextButton() : juce::TextButton ("Text")
{
    makeFlatButton (*this, juce::Colours::gainsboro);
}

Tarrowind_TextButton::~Tarrowind_TextButton() = default;

void Tarrowind_TextButton::setDisplayText (juce::String newText)
{
    // Stored before the repaint is requested, because paint takes its text from this member.
    displayText = std::move (newText);
    repaint();
}

void Tarrowind_TextButton::paint (juce::Graphics& g)
{
    g.setColour (currentFlatButtonColour (*this));
    g.setFont (titleFont());

    constexpr bool useEllipsis = true;
    g.drawText (displayText, getLocalBounds().toFloat(), juce::Justification::centred, useEllipsis);
}

void Tarrowind_TextButton::buttonClicked (juce::Button*)
{
    repaint();
}
} // namespace tarrowind
