#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace morvane::test
{
/** Counts the repaints that a component asks for, at the moment it asks, without a
    window: it stands in as the component's cached image, which the framework tells of
    every repaint request of the component. While it is attached the component paints
    nothing (take snapshots without it). A hidden component asks for no repaint, so the
    component must be visible. Message thread only.
*/
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& component);
    ~RepaintCounter();

    /** The repaints asked for since construction. */
    int count() const noexcept { return repaints; }

private:
    class Recorder;

    juce::Component& component;
    int repaints = 0;
};
} // namespace morvane::test
