#pragma once

#include <juce_events/juce_events.h>

#include <functional>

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

/** Lets the message loop run until the condition holds, for five seconds at most (a
    bound for a stuck test, not a measure of speed); returns whether it held. The
    condition is checked between slices of a few milliseconds of dispatching. */
inline bool runMessageLoopUntil (const std::function<bool()>& condition)
{
    constexpr int limitMilliseconds = 5000;
    constexpr int sliceMilliseconds = 5;
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) limitMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        dispatchMessagesFor (sliceMilliseconds);
    }
    return true;
}

/** Lets the messages that are posted now (change messages, timers, modal clean-up) be
    delivered. */
inline void dispatchPendingMessages()
{
    dispatchMessagesFor (20);
}
} // namespace morvane::test
