#include "editor/DeferredCall.h"

namespace tarrowind
{
namespace
{
// Short enough that a control follows automation without visible lag; the idle cost is
// one atomic read per tick.
constexpr int pollIntervalMs = 10;
} // namespace

DeferredCall::DeferredCall (std::function<void()> callToMake) : call (std::move (callToMake))
{
    startTimer (pollIntervalMs);
}

DeferredCall::~DeferredCall()
{
    // Before the call's targets go, which are destroyed after this object.
    stopTimer();
}

void DeferredCall::request() noexcept
{
    requested.store (true, std::memory_order_release);
}

void DeferredCall::cancel() noexcept
{
    requested.store (false, std::memory_order_relaxed);
}

void DeferredCall::timerCallback()
{
    // Read first, so that an idle tick only reads the flag.
    if (requested.load (std::memory_order_relaxed) && requested.exchange (false, std::memory_order_acquire))
        call();
}
} // namespace tarrowind
