/*
 * Feeds mouse events into a window's peer and keeps the framework's global modifier state in step
 * with them. A press is a move, then the new modifiers, then a second event at the same position.
 * The position is kept in window coordinates, so a release happens wherever the last move or press
 * ended.
 */
#include "tests/editor/support/DesktopMouse.h"

#include <gtest/gtest.h>

namespace morvane::test
{
DesktopMouse::DesktopMouse (juce::Component& w) : window (w)
{
    window.addToDesktop (0);
    window.setVisible (true);
}

DesktopMouse::~DesktopMouse()
{
    // The release needs the peer, so it comes before the window leaves the desktop. Without it,
    // the held button would stay in the global modifiers for later tests.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        release();

    window.removeFromDesktop();
}

void DesktopMouse::moveTo (juce::Component& target, juce::Point<float> position)
{
    positionInWindow = window.getLocalPoint (&target, position);
    send (juce::ModifierKeys::currentModifiers);
}

void DesktopMouse::press (juce::Component& target, juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // The move goes out with the old modifiers, so the framework finds the target under the mouse
    // before the button goes down.
    moveTo (target, position);
    juce::ModifierKeys::currentModifiers = modifiers;
    send (modifiers);
}

void DesktopMouse::press (juce::Component& target, juce::ModifierKeys modifiers)
{
    press (target, target.getLocalBounds().toFloat().getCentre(), modifiers);
}

void DesktopMouse::release()
{
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
    send (juce::ModifierKeys::currentModifiers);
    // Keys held during the press still accompany the release event and are cleared only
    // afterwards.
    juce::ModifierKeys::currentModifiers = {};
}

void DesktopMouse::send (juce::ModifierKeys modifiers)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
    {
        ADD_FAILURE() << "the window is not on the display";
        return;
    }

    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInWindow, modifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
}
} // namespace morvane::test
