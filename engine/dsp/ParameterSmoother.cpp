#include "engine/dsp/ParameterSmoother.h"

void ParameterSmoother::process (float target, float* out, int n) noexcept
{
    if (snapFlag != -1)
    {
        current = target;
        snapFlag = -1;
    }

    // Steady parameters cost no arithmetic. The glide has no threshold: it ends
    // only when single precision lands exactly on the target.
    if (current == target)
    {
        for (int i = 0; i < n; ++i)
            out[i] = target;
        return;
    }

    auto value = current;
    for (int i = 0; i < n; ++i)
    {
        value = (target - value) * coefficient + value;
        out[i] = value;
    }
    current = value;
}
