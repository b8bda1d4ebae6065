#include "engine/dsp/ParameterSmoother.h"

void ParameterSmoother::process (float target, float* out, int n) noexcept
{
    float steadyValue;
    if (startBlock (target, steadyValue))
    {
        for (int i = 0; i < n; ++i)
            out[i] = steadyValue;
        return;
    }

    auto value = current;
    for (int i = 0; i < n; ++i)
    {
        value = step (value, target);
        out[i] = value;
    }
    current = value;
}
