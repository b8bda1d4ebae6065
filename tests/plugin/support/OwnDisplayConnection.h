#pragma once

// X11 types for the test support that talks to the display itself; include it in
// source files only, after the framework's headers.

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

namespace morvane::test
{
/** A connection to the X display of the test's own, beside the framework's: reading the
    server or sending to it needs no part of the framework's window system. Whatever the
    connection sets up on the server (a redirection, say) lasts as long as it does. */
struct OwnDisplayConnection
{
    OwnDisplayConnection() : display (XOpenDisplay (nullptr)) {}
    ~OwnDisplayConnection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* const display;

    JUCE_DECLARE_NON_COPYABLE (OwnDisplayConnection)
};

/** The X window of a component on the desktop; None when it has none. */
inline Window windowOf (juce::Component& component)
{
    auto* peer = component.getPeer();
    return peer == nullptr ? None : (Window) peer->getNativeHandle();
}
} // namespace morvane::test
