#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace morvane::test
{
/** Counts the repaints that a component asks for, without a window: it stands in for the
    component's cached image, which the framework tells of every repaint. A hidden
    component's repaints are dropped before that, so the counter shows the component.
    Snapshots still paint the component itself. Message thread only. */
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& component);
    ~RepaintCounter();

    /** The repaints asked for since the counter was made or last reset. */
    int count() const { return *repaints; }

    void reset() { *repaints = 0; }

private:
    juce::Component& component;
    std::shared_ptr<int> repaints = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE (RepaintCounter)
};
} // namespace morvane::test
