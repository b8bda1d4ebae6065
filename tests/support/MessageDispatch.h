#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its message loops on Linux and Windows (juce_events):
// delivers one pending message or event, or returns false when none is waiting.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace morvane::test
{
/** Delivers whatever reaches the message thread for the given time: posted and change
    messages, timers, window events, modal clean-up.

    The framework's MessageManager::runDispatchLoopUntil exists only where modal loops
    are permitted, and the plug-in is built without them; the tests run the same
    framework build, so they step the loop as runDispatchLoopUntil itself does.
    Message thread only. */
inline void dispatchMessagesFor (int milliseconds)
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);

    do
    {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
    while (juce::Time::getMillisecondCounter() < end);
}

/** Lets the messages that are posted now (change messages, timers, modal clean-up) be
    delivered. */
inline void dispatchPendingMessages()
{
    dispatchMessagesFor (20);
}
} // namespace morvane::test
