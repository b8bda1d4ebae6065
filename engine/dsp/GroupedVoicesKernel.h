#pragma once

// The grouped voice renderer, written once over the lane count and compiled once per
// instruction set (GroupedVoicesBaseline.cpp, GroupedVoicesAvx2.cpp). Everything here
// has internal linkage, so that code built for a wider instruction set can never be
// picked by the linker for a caller that must run on any x86-64.
//
// Lanes 0..2 hold the voices of the first channel and lanes 4..6 those of the second;
// lanes 3 and 7 are padding that reads silence. Each lane performs the same single-
// and double-precision operations, in the same order, as the one-voice code.

#include "engine/dsp/GroupedVoices.h"
#include "engine/dsp/ModulatedDelayLine.h"
#include "engine/dsp/ThreePhaseRamp.h"

#include <cstddef>
#include <cstdint>

namespace
{
template <std::size_t W>
struct Lanes;

template <>
struct Lanes<4>
{
    typedef float F __attribute__ ((vector_size (16)));
    typedef std::int32_t I __attribute__ ((vector_size (16)));
    typedef double D __attribute__ ((vector_size (32)));
};

template <>
struct Lanes<8>
{
    typedef float F __attribute__ ((vector_size (32)));
    typedef std::int32_t I __attribute__ ((vector_size (32)));
    typedef double D __attribute__ ((vector_size (64)));
};

// The same value in every lane.
template <std::size_t W>
inline typename Lanes<W>::F everyLane (float v) noexcept
{
    if constexpr (W == 4)
        return typename Lanes<W>::F { v, v, v, v };
    else
        return typename Lanes<W>::F { v, v, v, v, v, v, v, v };
}

// One value per channel, repeated over that channel's four lanes.
template <std::size_t W>
inline typename Lanes<W>::F perChannel (const float (&values)[W / 4]) noexcept
{
    if constexpr (W == 4)
        return everyLane<W> (values[0]);
    else
        return typename Lanes<W>::F { values[0], values[0], values[0], values[0],
                                      values[1], values[1], values[1], values[1] };
}

// The ramp's own steps, for one value.
inline float wrappedPhase (float x) noexcept
{
    if (x >= 1.0f) return x - 1.0f;
    if (x < 0.0f) return x + 1.0f;
    return x;
}

inline float advancedPhase (float phase, float increment, float rate) noexcept
{
    phase = increment * rate + phase;
    if (phase >= 1.0f)
        phase -= 1.0f;
    if (phase < 0.0f)
        phase += 1.0f;
    return phase;
}

template <class F>
inline F wrapped (F x) noexcept
{
    return x >= 1.0f ? x - 1.0f : (x < 0.0f ? x + 1.0f : x);
}

template <class F>
inline F window (F x) noexcept
{
    const F w = x < 0.5f ? (x - 0.1f) * 2.5f : 2.5f - (x + 0.1f) * 2.5f;
    return w < 0.0f ? F {} : w;
}

template <std::size_t W>
struct Taps
{
    typename Lanes<W>::F xm1, x0, x1, x2;
};

typedef float Row __attribute__ ((vector_size (16)));

inline Row loadRow (const float* p) noexcept
{
    Row row;
    __builtin_memcpy (&row, p, sizeof (row));
    return row;
}

// Rows (one voice's four taps each) to lanes (one tap of every voice each).
inline Taps<4> transpose (Row r0, Row r1, Row r2, Row r3) noexcept
{
    const auto t0 = __builtin_shufflevector (r0, r1, 0, 4, 1, 5);
    const auto t1 = __builtin_shufflevector (r2, r3, 0, 4, 1, 5);
    const auto t2 = __builtin_shufflevector (r0, r1, 2, 6, 3, 7);
    const auto t3 = __builtin_shufflevector (r2, r3, 2, 6, 3, 7);
    return { __builtin_shufflevector (t0, t1, 0, 1, 4, 5), __builtin_shufflevector (t0, t1, 2, 3, 6, 7),
             __builtin_shufflevector (t2, t3, 0, 1, 4, 5), __builtin_shufflevector (t2, t3, 2, 3, 6, 7) };
}

inline Taps<8> transpose (Row r0, Row r1, Row r2, Row r3, Row r4, Row r5, Row r6, Row r7) noexcept
{
    const auto a0 = __builtin_shufflevector (r0, r4, 0, 1, 2, 3, 4, 5, 6, 7);
    const auto a1 = __builtin_shufflevector (r1, r5, 0, 1, 2, 3, 4, 5, 6, 7);
    const auto a2 = __builtin_shufflevector (r2, r6, 0, 1, 2, 3, 4, 5, 6, 7);
    const auto a3 = __builtin_shufflevector (r3, r7, 0, 1, 2, 3, 4, 5, 6, 7);
    const auto t0 = __builtin_shufflevector (a0, a1, 0, 8, 1, 9, 4, 12, 5, 13);
    const auto t1 = __builtin_shufflevector (a2, a3, 0, 8, 1, 9, 4, 12, 5, 13);
    const auto t2 = __builtin_shufflevector (a0, a1, 2, 10, 3, 11, 6, 14, 7, 15);
    const auto t3 = __builtin_shufflevector (a2, a3, 2, 10, 3, 11, 6, 14, 7, 15);
    return { __builtin_shufflevector (t0, t1, 0, 1, 8, 9, 4, 5, 12, 13),
             __builtin_shufflevector (t0, t1, 2, 3, 10, 11, 6, 7, 14, 15),
             __builtin_shufflevector (t2, t3, 0, 1, 8, 9, 4, 5, 12, 13),
             __builtin_shufflevector (t2, t3, 2, 3, 10, 11, 6, 7, 14, 15) };
}

// The taps at s .. s + 3 of every voice; the guard past the end of each buffer stands
// in for the wrap.
template <std::size_t W>
inline Taps<W> readTaps (float* const (&buffers)[W], typename Lanes<W>::I s) noexcept
{
    const Row silence {};
    const auto row = [&] (std::size_t lane) { return loadRow (buffers[lane] + s[lane]); };

    if constexpr (W == 4)
        return transpose (row (0), row (1), row (2), silence);
    else
        return transpose (row (0), row (1), row (2), silence, row (4), row (5), row (6), silence);
}

// The three voices' sum of each channel sits in lane 0 of its half.
template <std::size_t W>
inline typename Lanes<W>::F channelSums (typename Lanes<W>::F h) noexcept
{
    if constexpr (W == 4)
        return (h + __builtin_shufflevector (h, h, 1, 1, 1, 1)) + __builtin_shufflevector (h, h, 2, 2, 2, 2);
    else
        return (h + __builtin_shufflevector (h, h, 1, 1, 1, 1, 5, 5, 5, 5))
               + __builtin_shufflevector (h, h, 2, 2, 2, 2, 6, 6, 6, 6);
}

template <std::size_t W>
void renderLanes (const GroupedChannel* channels, const float* rate, const float* range, const float* feedback, int n) noexcept
{
    using F = typename Lanes<W>::F;
    using I = typename Lanes<W>::I;
    using D = typename Lanes<W>::D;
    constexpr std::size_t numChannels = W / 4;

    ModulatedDelayLine* voice[W] = {};
    float* buffers[W] = {};
    F lastOut {}, dcState {}, dcCoefficient {}, sampleRate {}, maxDelay {}, offsets {};
    I isFirstPhase {};

    for (std::size_t lane = 0; lane < W; ++lane)
    {
        const auto k = lane % 4;
        if (k == 3)
            continue;

        auto* v = voice[lane] = channels[lane / 4].voices + k;
        buffers[lane] = v->buffer;
        for (std::int32_t j = 0; j < ModulatedDelayLine::guardSamples; ++j)
            v->buffer[v->length + j] = v->buffer[j];
        lastOut[lane] = v->lastOut;
        dcState[lane] = v->dcState;
        dcCoefficient[lane] = v->dcCoefficient;
        sampleRate[lane] = v->sampleRate;
        maxDelay[lane] = v->maxDelaySeconds;
        offsets[lane] = k == 1 ? 0.333333f : (k == 2 ? 0.666666f : 0.0f);
        isFirstPhase[lane] = k == 0 ? -1 : 0;
    }

    const auto length = voice[0]->length;
    const auto lengthF = everyLane<W> (static_cast<float> (length));
    const I lengthI = __builtin_convertvector (lengthF, I);
    auto w = voice[0]->writeIndex;

    float rampPhase[numChannels], increment[numChannels];
    for (std::size_t c = 0; c < numChannels; ++c)
    {
        rampPhase[c] = channels[c].ramp->phase;
        increment[c] = channels[c].ramp->increment;
    }

    // Where each sample reads and how loud each voice is depend on nothing recursive:
    // worked out a stretch ahead, they leave the recursive loop short enough for the
    // processor to overlap consecutive samples.
    constexpr int stretch = 32;
    struct Read
    {
        F fraction;
        I start;
        F gain;
    } reads[stretch];

    for (int first = 0; first < n; first += stretch)
    {
        const auto count = n - first < stretch ? n - first : stretch;

        auto position = w;
        for (int j = 0; j < count; ++j)
        {
            const auto i = first + j;
            // The ramps: their advance is the only chain from sample to sample here.
            float phase[numChannels];
            for (std::size_t c = 0; c < numChannels; ++c)
            {
                const auto* offset = channels[c].offset;
                phase[c] = offset != nullptr ? wrappedPhase (offset[i] * 0.5f + rampPhase[c]) : rampPhase[c];
                rampPhase[c] = advancedPhase (rampPhase[c], increment[c], rate[i]);
            }

            // Phases, windows and delay times of the three voices.
            const F firstPhase = perChannel<W> (phase);
            const F x = isFirstPhase ? firstPhase : wrapped (firstPhase + offsets);
            auto d = ((everyLane<W> (range[i]) * 0.0059f) * x) * x + 0.0001f;

            // Read position: four taps from start, interpolated at fraction.
            d = d > maxDelay ? maxDelay : (d >= 0.0f ? d : F {});
            auto r = everyLane<W> (static_cast<float> (position)) - d * sampleRate;
            r = r < 0.0f ? r + lengthF : r;
            const I i0 = __builtin_convertvector (r, I);
            auto s = i0 - 1;
            reads[j] = { r - __builtin_convertvector (i0, F), s < 0 ? s + lengthI : s, window (x) };

            if (++position == length)
                position = 0;
        }

        for (int j = 0; j < count; ++j)
        {
            const auto i = first + j;
            float input[numChannels];
            for (std::size_t c = 0; c < numChannels; ++c)
                input[c] = channels[c].input[i];

            // Write the input with the voice's own feedback.
            const F written = perChannel<W> (input) + everyLane<W> (feedback[i]) * lastOut;
            for (std::size_t c = 0; c < numChannels; ++c)
                for (std::size_t lane = 4 * c; lane < 4 * c + 3; ++lane)
                    buffers[lane][w] = written[lane];

            if (w < ModulatedDelayLine::guardSamples)
                for (std::size_t c = 0; c < numChannels; ++c)
                    for (std::size_t lane = 4 * c; lane < 4 * c + 3; ++lane)
                        buffers[lane][length + w] = written[lane];

            const auto taps = readTaps<W> (buffers, reads[j].start);
            const auto f = reads[j].fraction;

            // Catmull-Rom: the weighted sums in double, each coefficient rounded once.
            // Halving is exact, so c1 needs no detour through double.
            const F c1 = 0.5f * (taps.x1 - taps.xm1);
            const D xm1 = __builtin_convertvector (taps.xm1, D);
            const D x0 = __builtin_convertvector (taps.x0, D);
            const D x1 = __builtin_convertvector (taps.x1, D);
            const D x2 = __builtin_convertvector (taps.x2, D);
            const F c2 = __builtin_convertvector (((xm1 - 2.5 * x0) + 2.0 * x1) - 0.5 * x2, F);
            const F c3 = __builtin_convertvector (0.5 * __builtin_convertvector (taps.x2 - taps.xm1, D)
                                                      + 1.5 * __builtin_convertvector (taps.x0 - taps.x1, D), F);
            const F y = ((c3 * f + c2) * f + c1) * f + taps.x0;

            dcState = (y - dcState) * dcCoefficient + dcState;
            lastOut = y - dcState;

            const auto sums = channelSums<W> (lastOut * reads[j].gain);
            for (std::size_t c = 0; c < numChannels; ++c)
                channels[c].output[i] = sums[4 * c];

            if (++w == length)
                w = 0;
        }
    }

    for (std::size_t c = 0; c < numChannels; ++c)
        channels[c].ramp->phase = rampPhase[c];

    for (std::size_t lane = 0; lane < W; ++lane)
    {
        if (auto* v = voice[lane])
        {
            v->lastOut = lastOut[lane];
            v->dcState = dcState[lane];
            v->writeIndex = w;
        }
    }
}
} // namespace
