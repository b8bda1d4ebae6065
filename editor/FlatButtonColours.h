#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarrowind
{
/** What the editor's own flat buttons share: they act when a mouse button goes down on
    them, and draw in one colour at rest and another while a mouse button is held.

    Makes the button fire at the press and sets its two colours on the button itself
    (the down colour is grey for every flat button). */
void makeFlatButton (juce::Button& button, juce::Colour upColour);

/** The colour to draw the button with now: the down colour while a mouse button that
    went down on it is held (also while the pointer has been dragged outside), else the
    up colour. Read from the button alone, never from its parent, and the same whether
    the button is enabled or not. */
juce::Colour currentFlatButtonColour (const juce::Component& button);
} // namespace tarrowind
