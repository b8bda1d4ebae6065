#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace morvane::test
{
struct OwnDisplayConnection;

/** The left mouse button and the pointer over a component's window on the X display,
    as the server reports them to the deepest window under a point: for a host's window,
    the hosted plug-in's own window inside it.

    The events are sent to that window alone (and, as the server does, to its parents
    when it does not take them), so the display's pointer does not move and windows of
    other programs on the same display (tests running in parallel) are never touched,
    whatever lies on top of the host's window. Points are in the window's pixels.
    Message thread. */
class WindowPointer
{
public:
    /** For a component that is on the desktop; it must stay there while this exists. */
    explicit WindowPointer (juce::Component& componentOnDesktop);
    ~WindowPointer();

    /** Whether a window inside the component's own takes button presses at the point,
        so that a click there reaches it rather than the component's window. */
    bool innerWindowTakesClicksAt (juce::Point<int> position) const;

    /** Presses and releases the left button at the point. Returns whether both were sent. */
    bool click (juce::Point<int> position);

    /** Moves the pointer to the point, with no button down. */
    bool hover (juce::Point<int> position);

private:
    juce::Component& component;
    std::unique_ptr<OwnDisplayConnection> connection;
};
} // namespace morvane::test
