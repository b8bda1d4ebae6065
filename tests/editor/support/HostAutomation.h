#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace morvane::test
{
/** Host automation of every parameter of a processor at full speed from several threads
    of its own, as hosts that automate from their audio or worker threads do.

    Each thread sets all parameters, in host order, round after round, to normalised
    values of its own, and no thread waits for another or for the message thread. The
    threads start at construction and are joined by join or at destruction. */
class HostAutomation
{
public:
    HostAutomation (juce::AudioProcessor& processor, int numThreads, int rounds);
    ~HostAutomation();

    /** Whether every thread has done all its rounds. */
    bool finished() const { return running == 0; }

    void join();

    /** Sets every parameter once, in host order, from a thread of its own that has ended
        when this returns: normalisedValue gives the value for each host index. */
    static void setAllFromAnotherThread (juce::AudioProcessor& processor,
                                         const std::function<float (int)>& normalisedValue);

private:
    std::vector<std::thread> threads;
    std::atomic<int> running;
};
} // namespace morvane::test
