// Compiled with AVX2 enabled (never FMA); called only where processorHasAvx2() says
// this processor runs it. Nothing else may live in this file.
#include "engine/dsp/GroupedVoicesKernel.h"

void renderGroupedVoicesAvx2 (const GroupedChannel* channels, int numChannels, const float* rate,
                              const float* range, const float* feedback, int n) noexcept
{
    if (numChannels == 2)
        renderLanes<8> (channels, rate, range, feedback, n);
    else
        renderLanes<4, 8> (channels, rate, range, feedback, n);
}
