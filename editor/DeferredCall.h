#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace tarrowind
{
/** A call that any thread may ask for and that runs later on the message thread.

    Asking only sets an atomic flag, which a short timer on the message thread polls:
    posting a message instead takes a lock, may allocate and writes to the event loop,
    none of which the audio thread may do. Requests made before the call runs give one
    call, and none runs once this object is gone. Made and destroyed on the message
    thread.
*/
class DeferredCall final : private juce::Timer
{
public:
    /** The call runs on the message thread; it must stay valid while this object lives. */
    explicit DeferredCall (std::function<void()> callToMake);
    ~DeferredCall() override;

    /** Asks for the call. Any thread; no lock, allocation or system call. */
    void request() noexcept;

    /** Withdraws a request not yet served. */
    void cancel() noexcept;

private:
    void timerCallback() override;

    std::function<void()> call;
    std::atomic<bool> requested { false };

    JUCE_DECLARE_NON_COPYABLE (DeferredCall)
};
} // namespace tarrowind
