#include "engine/dsp/GroupedVoicesKernel.h"

void renderGroupedVoicesBaseline (const GroupedChannel* channels, int numChannels, const float* rate,
                                  const float* range, const float* feedback, int n) noexcept
{
    // 128-bit vectors hold one channel's voices; the channels take turns.
    for (int c = 0; c < numChannels; ++c)
        renderLanes<4> (channels + c, rate, range, feedback, n);
}
