#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>
#include <vector>

namespace morvane::test
{
/** Every visibility change of the components it watches, in one log in the order they
    happened: which component, whether it became visible, and whether the change ran on
    the message thread. Components are named for failure messages. */
class VisibilityLog : private juce::ComponentListener
{
public:
    struct Entry
    {
        const juce::Component* component;
        juce::String name;
        bool visible;
        bool onMessageThread;

        bool operator== (const Entry& other) const
        {
            return component == other.component && visible == other.visible && onMessageThread == other.onMessageThread;
        }
    };

    VisibilityLog() = default;
    ~VisibilityLog() override;

    /** Logs the component's changes from now on; it must outlive the log. */
    void watch (juce::Component& component, const juce::String& name);

    /** The entry a change of a watched component made on the message thread leaves. */
    Entry changeOnMessageThread (const juce::Component& component, bool visible) const;

    /** Whether each change left the component visible, in order. */
    std::vector<bool> states() const;

    std::vector<Entry> entries;

private:
    void componentVisibilityChanged (juce::Component& component) override;
    juce::String nameOf (const juce::Component& component) const;

    std::vector<std::pair<juce::Component*, juce::String>> watched;

    JUCE_DECLARE_NON_COPYABLE (VisibilityLog)
};

std::ostream& operator<< (std::ostream& out, const VisibilityLog::Entry& entry);
} // namespace morvane::test
