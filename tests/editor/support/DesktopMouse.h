#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace morvane::test
{
/** Puts a component on the test display as a window of its own, and presses, drags and
    releases a mouse on it the way the platform would.

    Calling a component's mouse handlers directly is not enough for everything: which
    component is under the mouse, whether a button is held on it (what
    Component::isMouseButtonDown reports, and what the flat buttons paint from), and
    which mouse listeners hear a press are all decided by the framework's
    MouseInputSource, and only events that enter through the window's peer reach it.
    When the display server reports a button, JUCE's X11 layer stores the keyboard and
    button modifiers in ModifierKeys::currentModifiers and calls
    ComponentPeer::handleMouseEvent; this does exactly that, so the rest of the path is
    the framework's own, while no pointer of the display server moves and nothing depends
    on a window manager. Message thread only.
*/
class DesktopMouse
{
public:
    /** Shows window on the display at its current bounds. */
    explicit DesktopMouse (juce::Component& window);

    /** Releases any button still held and takes the window off the display. */
    ~DesktopMouse();

    /** Moves the mouse over a position of target (a component inside the window), in
        target's coordinates: a hover, or a drag while a button is held. */
    void moveTo (juce::Component& target, juce::Point<float> position);

    /** Moves to the position and presses with modifiers: mouse buttons
        (leftButtonModifier by default) and any keys held during the press. */
    void press (juce::Component& target, juce::Point<float> position,
                juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);

    /** press at the centre of target. */
    void press (juce::Component& target, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);

    /** Lets go of the buttons where the mouse is, then of the keys. */
    void release();

private:
    void send (juce::ModifierKeys modifiers);

    juce::Component& window;
    juce::Point<float> positionInWindow;
};
} // namespace morvane::test
