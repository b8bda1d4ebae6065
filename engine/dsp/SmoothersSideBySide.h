#pragma once

#include "engine/dsp/ParameterSmoother.h"

/** The most smoothers that processSmoothersSideBySide takes at once. */
constexpr int maxSmoothersSideBySide = 8;

/** Runs count smoothers (up to maxSmoothersSideBySide) over the same n samples:
    smoother k glides toward targets[k] into outputs[k]. Each writes exactly what its
    own ParameterSmoother::process would, bit for bit; the glides run side by side in
    vector lanes, so that six cost about as much time as one. */
void processSmoothersSideBySide (ParameterSmoother* const* smoothers, const float* targets, float* const* outputs,
                                 int count, int n) noexcept;
