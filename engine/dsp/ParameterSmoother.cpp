/*
 * Fills steady blocks with one value and steps the others sample by sample.
 */
#include "engine/dsp/ParameterSmoother.h"

#include <algorithm>

void ParameterSmoother::process (float target, float* out, int n) noexcept
{
    float steadyValue;
    if (startBlock (target, steadyValue))
        std::fill_n (out, n, steadyValue);
    else
        glide (target, out, n);
}

void ParameterSmoother::glide (float target, float* out, int n) noexcept
{
    auto value = current;
    for (int i = 0; i < n; ++i)
    {
        value = step (value, target);
        out[i] = value;
    }
    // The next block glides on from here; an empty block leaves it unchanged.
    current = value;
}
