/*
 * Records visibility changes by listening to each watched component and adding one entry per
 * callback, in the order the callbacks come. The destructor takes the log off every watched
 * component, so those must still exist then.
 */
#include "tests/editor/support/VisibilityLog.h"

namespace morvane::test
{
VisibilityLog::~VisibilityLog()
{
    for (const auto& [component, name] : watched)
        component->removeComponentListener (this);
}

void VisibilityLog::watch (juce::Component& component, const juce::String& name)
{
    watched.emplace_back (&component, name);
    component.addComponentListener (this);
}

VisibilityLog::Entry VisibilityLog::changeOnMessageThread (const juce::Component& component, bool visible) const
{
    // The name only serves failure messages; comparing entries leaves it out.
    return { &component, nameOf (component), visible, true };
}

std::vector<bool> VisibilityLog::states() const
{
    std::vector<bool> result;
    for (const auto& entry : entries)
        result.push_back (entry.visible);
    return result;
}

void VisibilityLog::componentVisibilityChanged (juce::Component& component)
{
    // JUCE calls this after the flag has changed, so isVisible gives the new state.
    entries.push_back ({ &component, nameOf (component), component.isVisible(),
                         juce::MessageManager::getInstance()->isThisTheMessageThread() });
}

juce::String VisibilityLog::nameOf (const juce::Component& component) const
{
    for (const auto& [watchedComponent, name] : watched)
        if (watchedComponent == &component)
            return name;
    // An expected entry for a component that is not watched gets an empty name.
    return {};
}

std::ostream& operator<< (std::ostream& out, const VisibilityLog::Entry& entry)
{
    return out << entry.name << (entry.visible ? " shown" : " hidden")
               << (entry.onMessageThread ? "" : " off the message thread");
}
} // namespace morvane::test
