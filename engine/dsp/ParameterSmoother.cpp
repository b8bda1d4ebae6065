#include "engine/dsp/ParameterSmoother.h"

#include <cstring>

namespace
{
bool sameBits (float a, float b) noexcept
{
    std::uint32_t x, y;
    std::memcpy (&x, &a, sizeof x);
    std::memcpy (&y, &b, sizeof y);
    return x == y;
}
} // namespace

bool ParameterSmoother::startBlock (float target, float& steadyValue) noexcept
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
        steadyValue = target;
        return true;
    }

    // Or when it stops moving short of it: every later step then gives the same bits
    // (not merely an equal value: +0 and -0 compare equal).
    if (sameBits (step (current, target), current))
    {
        steadyValue = current;
        return true;
    }

    return false;
}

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
