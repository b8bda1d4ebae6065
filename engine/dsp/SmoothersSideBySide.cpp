#include "engine/dsp/SmoothersSideBySide.h"

#include <algorithm>
#include <cstddef>

#if MORVANE_VECTOR_LANES
 #include "engine/dsp/VectorLanes.h"
#endif

namespace
{
#if MORVANE_VECTOR_LANES
using F = Lanes<4>::F;
using I = Lanes<4>::I;

// Smoother l of the gliding ones lives in lane l % 4 of group l / 4. A glide is a
// chain of dependent operations, so the time goes in waiting for each step; in lanes
// every glide takes its steps in the same wait. Lanes that glide nothing hold 0
// toward 0 with a coefficient of 0, which stays 0.
template <std::size_t groups>
class GlidesInLanes
{
public:
    GlidesInLanes (ParameterSmoother* const* gliding, const float* targets, float* const* outputs, std::size_t count) noexcept
        : smoothers (gliding), numGliding (count)
    {
        for (std::size_t l = 0; l < count; ++l)
        {
            value[l / 4][l % 4] = gliding[l]->current;
            target[l / 4][l % 4] = targets[l];
            coefficient[l / 4][l % 4] = gliding[l]->coefficient;
            out[l] = outputs[l];
        }
    }

    void render (int n) noexcept
    {
        int i = 0;
        for (; i + 4 <= n; i += 4)
        {
            F steps[groups][4];
            for (std::size_t g = 0; g < groups; ++g)
                for (auto& s : steps[g])
                    s = value[g] = (target[g] - value[g]) * coefficient[g] + value[g];

            for (std::size_t g = 0; g < groups; ++g)
            {
                const auto rows = swapAxes (steps[g][0], steps[g][1], steps[g][2], steps[g][3]);
                for (auto l = 4 * g; l < numGliding && l < 4 * g + 4; ++l)
                    storeRow (out[l] + i, rows.v[l % 4]);
            }

            // Where no glide moved in its last step, none will move again.
            if (stalled (steps))
            {
                for (std::size_t l = 0; l < numGliding; ++l)
                    std::fill_n (out[l] + i + 4, n - i - 4, value[l / 4][l % 4]);
                i = n;
                break;
            }
        }

        for (; i < n; ++i)
            for (std::size_t g = 0; g < groups; ++g)
            {
                value[g] = (target[g] - value[g]) * coefficient[g] + value[g];
                for (auto l = 4 * g; l < numGliding && l < 4 * g + 4; ++l)
                    out[l][i] = value[g][l % 4];
            }

        for (std::size_t l = 0; l < numGliding; ++l)
            smoothers[l]->current = value[l / 4][l % 4];
    }

private:
    // The same bits, not merely equal values: +0 and -0 compare equal.
    static bool stalled (const F (&steps)[groups][4]) noexcept
    {
        I moved {};
        for (std::size_t g = 0; g < groups; ++g)
            moved |= reinterpret_cast<I> (steps[g][3]) != reinterpret_cast<I> (steps[g][2]);
        return laneBits (moved) == 0;
    }

    ParameterSmoother* const* smoothers;
    const std::size_t numGliding;
    F value[groups] {}, target[groups] {}, coefficient[groups] {};
    float* out[4 * groups] {};
};
#endif
} // namespace

void processSmoothersSideBySide (ParameterSmoother* const* smoothers, const float* targets, float* const* outputs,
                                 int count, int n) noexcept
{
    ParameterSmoother* gliding[maxSmoothersSideBySide];
    float glideTargets[maxSmoothersSideBySide];
    float* glideOutputs[maxSmoothersSideBySide];
    std::size_t numGliding = 0;

    for (int k = 0; k < count && k < maxSmoothersSideBySide; ++k)
    {
        float steadyValue;
        if (smoothers[k]->startBlock (targets[k], steadyValue))
        {
            std::fill_n (outputs[k], n, steadyValue);
        }
        else
        {
            gliding[numGliding] = smoothers[k];
            glideTargets[numGliding] = targets[k];
            glideOutputs[numGliding] = outputs[k];
            ++numGliding;
        }
    }

#if MORVANE_VECTOR_LANES
    if (numGliding > 4)
        GlidesInLanes<2> (gliding, glideTargets, glideOutputs, numGliding).render (n);
    else if (numGliding > 0)
        GlidesInLanes<1> (gliding, glideTargets, glideOutputs, numGliding).render (n);
#else
    for (std::size_t l = 0; l < numGliding; ++l)
        gliding[l]->glide (glideTargets[l], glideOutputs[l], n);
#endif
}
