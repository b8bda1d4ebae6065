/*
 * Sets all parameters of a processor from worker threads, either repeatedly or once. The values
 * are computed from thread, round and index, so runs repeat the same numbers. The processor is
 * captured by reference and must live until the threads are joined.
 */
#include "tests/editor/support/HostAutomation.h"

namespace morvane::test
{
namespace
{
void setAll (juce::AudioProcessor& processor, const std::function<float (int)>& normalisedValue)
{
    const auto& parameters = processor.getParameters();
    for (int index = 0; index < parameters.size(); ++index)
        parameters[index]->setValueNotifyingHost (normalisedValue (index));
}

/** A value of the thread's own for each round and parameter, spread over 0..1. */
float automatedValue (int thread, int round, int index)
{
    constexpr int spread = 997;
    // Thread 1, round 2, index 3 gives 389 + 122 + 381 = 892, and 892 / 996 is about 0.896.
    // Dividing by spread - 1 lets the largest remainder reach exactly 1.
    return (float) ((thread * 389 + round * 61 + index * 127) % spread) / (float) (spread - 1);
}
} // namespace

HostAutomation::HostAutomation (juce::AudioProcessor& processor, int numThreads, int rounds) : running (numThreads)
{
    for (int thread = 0; thread < numThreads; ++thread)
        threads.emplace_back ([this, &processor, thread, rounds]
        {
            for (int round = 0; round < rounds; ++round)
                setAll (processor, [thread, round] (int index) { return automatedValue (thread, round, index); });
            // Counted down after the last round, so finished cannot report true early.
            --running;
        });
}

HostAutomation::~HostAutomation()
{
    join();
}

void HostAutomation::join()
{
    // Joined threads are no longer joinable, so the destructor may repeat an explicit join.
    for (auto& thread : threads)
        if (thread.joinable())
            thread.join();
}

void HostAutomation::setAllFromAnotherThread (juce::AudioProcessor& processor,
                                              const std::function<float (int)>& normalisedValue)
{
    std::thread host ([&] { setAll (processor, normalisedValue); });
    host.join();
}
} // namespace morvane::test
