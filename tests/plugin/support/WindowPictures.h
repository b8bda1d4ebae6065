#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace morvane::test
{
struct OwnDisplayConnection;

/** Pictures of a component's window as the X server holds it, the windows inside it
    included: a hosted plug-in editor paints into a window of its own, which a component
    snapshot cannot see.

    From construction on, the server keeps the window's contents off screen (its
    composite extension), so that windows of other programs on the same display (tests
    running in parallel) cannot cover what is pictured. Make it while the component is
    on the desktop but not yet shown, so that everything it paints is kept.
    Message thread. */
class WindowPictures
{
public:
    explicit WindowPictures (juce::Component& componentOnDesktop);
    ~WindowPictures();

    /** What the window shows now, as opaque RGB at the component's size; an empty image
        when the server gives none. */
    juce::Image take();

    /** How many windows on the display belong to this process (every window the
        framework makes is marked with the process ID), the plug-in's own included. */
    static int countWindowsOfThisProcess();

private:
    juce::Component& component;
    std::unique_ptr<OwnDisplayConnection> connection;
};
} // namespace morvane::test
