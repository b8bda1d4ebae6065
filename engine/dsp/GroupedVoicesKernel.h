#pragma once

// The grouped voice renderer, written once over the lane count and compiled once per
// instruction set (GroupedVoicesBaseline.cpp, GroupedVoicesAvx2.cpp). Everything here
// has internal linkage, so that code built for a wider instruction set can never be
// picked by the linker for a caller that must run on any x86-64.
//
// Each lane performs the same single- and double-precision operations, in the same
// order, as the one-voice code; LaneRenderer tells which lane holds what.

#include "engine/dsp/GroupedVoices.h"
#include "engine/dsp/ModulatedDelayLine.h"
#include "engine/dsp/RampStep.h"
#include "engine/dsp/ThreePhaseRamp.h"
#include "engine/dsp/VectorLanes.h"

#include <cstddef>
#include <cstdint>

namespace
{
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

// Up to four floats; the lanes past count are 0.
inline Row loadUpTo (const float* p, int count) noexcept
{
    if (count == 4)
        return loadRow (p);

    return Row { count > 0 ? p[0] : 0.0f, count > 1 ? p[1] : 0.0f, count > 2 ? p[2] : 0.0f, 0.0f };
}

// Four-tap rows, one per lane (row (lane) starts at that lane's first tap), turned so
// that tap t of every lane lies in v[t].
template <std::size_t W, class RowOfLane>
inline Quad<W> transposedRows (RowOfLane row) noexcept
{
    if constexpr (W == 4)
        return swapAxes (row (0), row (1), row (2), row (3));
    else
        return swapAxes (__builtin_shufflevector (row (0), row (4), 0, 1, 2, 3, 4, 5, 6, 7),
                         __builtin_shufflevector (row (1), row (5), 0, 1, 2, 3, 4, 5, 6, 7),
                         __builtin_shufflevector (row (2), row (6), 0, 1, 2, 3, 4, 5, 6, 7),
                         __builtin_shufflevector (row (3), row (7), 0, 1, 2, 3, 4, 5, 6, 7));
}

// Lane l reads the four taps from start[l] of buffers[l]: tap t in v[t]. The padding
// lanes read silence. The guard past the end of each buffer stands in for the wrap.
template <std::size_t W>
inline Quad<W> readTaps (float* const* buffers, typename Lanes<W>::I start) noexcept
{
    return transposedRows<W> ([&] (std::size_t lane) { return lane % 4 == 3 ? Row {} : loadRow (buffers[lane] + start[lane]); });
}

// Catmull-Rom: the weighted sums in double, each coefficient rounded once. Halving is
// exact, so c1 needs no detour through double.
template <std::size_t W>
inline typename Lanes<W>::F interpolate (const Quad<W>& taps, typename Lanes<W>::F f) noexcept
{
    using F = typename Lanes<W>::F;
    using D = typename Lanes<W>::D;
    const auto& [fm1, f0, f1, f2] = taps.v;
    const F c1 = 0.5f * (f1 - fm1);
    const D xm1 = __builtin_convertvector (fm1, D);
    const D x0 = __builtin_convertvector (f0, D);
    const D x1 = __builtin_convertvector (f1, D);
    const D x2 = __builtin_convertvector (f2, D);
    const F c2 = __builtin_convertvector (((xm1 - 2.5 * x0) + 2.0 * x1) - 0.5 * x2, F);
    const F c3 = __builtin_convertvector (0.5 * __builtin_convertvector (f2 - fm1, D)
                                              + 1.5 * __builtin_convertvector (f0 - f1, D), F);
    return ((c3 * f + c2) * f + c1) * f + f0;
}

// The three voices' sum of each channel sits in lane 0 of its group.
template <std::size_t W>
inline typename Lanes<W>::F channelSums (typename Lanes<W>::F h) noexcept
{
    if constexpr (W == 4)
        return (h + __builtin_shufflevector (h, h, 1, 1, 1, 1)) + __builtin_shufflevector (h, h, 2, 2, 2, 2);
    else
        return (h + __builtin_shufflevector (h, h, 1, 1, 1, 1, 5, 5, 5, 5))
               + __builtin_shufflevector (h, h, 2, 2, 2, 2, 6, 6, 6, 6);
}

// Renders W / 4 channels. Two layouts take turns: "voice lanes", where lane 4c + k is
// voice k of channel c (lane 4c + 3 reads silence), and "sample lanes", one vector of S
// lanes per voice k, holding a run of S / (W / 4) samples of every channel in turn.
//
// Only the feedback is recursive, and it reaches the taps late: at sample rates above
// 40 kHz even the shortest delay reads nothing newer than three samples back. So a run
// of four samples can interpolate all its taps at once, in sample lanes, from a buffer
// written up to its first sample; only the DC blockers then step through the run one
// sample at a time, in voice lanes. A run whose taps reach a sample written within it
// (lower sample rates, a delay of 0) and the last few samples of a block go one sample
// at a time in voice lanes instead.
//
// With S = 2W (one channel in 256-bit vectors) the runs are eight samples long wherever
// every voice's delay is long enough for that; elsewhere each half of such a run goes as
// a run of four, or one sample at a time. A mono channel's three voices thus fill whole
// 256-bit vectors in the reads, the interpolation and the writes.
template <std::size_t W, std::size_t S>
class LaneRenderer
{
    using F = typename Lanes<W>::F;
    using I = typename Lanes<W>::I;
    static constexpr std::size_t numChannels = W / 4;
    static constexpr int run = 4;
    static_assert (S == W || (S == 2 * W && numChannels == 1), "eight-sample runs are for one channel");

    // Samples per channel in a run of sample vectors of L lanes, and four-lane rows per channel.
    template <std::size_t L>
    static constexpr int runOf = static_cast<int> (L / numChannels);
    template <std::size_t L>
    static constexpr std::size_t rowsPerChannel = L / numChannels / 4;

public:
    LaneRenderer (const GroupedChannel* grouped, const float* rateIn, const float* rangeIn, const float* feedbackIn) noexcept
        : channels (grouped), rate (rateIn), range (rangeIn), feedback (feedbackIn)
    {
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
        }

        for (std::size_t k = 0; k < 3; ++k)
        {
            for (std::size_t lane = 0; lane < W; ++lane)
                voiceBuffers[k][lane] = voice[lane - lane % 4 + k]->buffer;

            for (std::size_t lane = 0; lane < S; ++lane)
            {
                const auto* v = voice[4 * channelOfSampleLane<S> (lane) + k];
                sampleRate[k][lane] = v->sampleRate;
                maxDelay[k][lane] = v->maxDelaySeconds;
            }
        }

        length = voice[0]->length;
        w = voice[0]->writeIndex;
        for (std::size_t c = 0; c < numChannels; ++c)
        {
            rampPhase[c] = channels[c].ramp->phase;
            increment[c] = channels[c].ramp->increment;
        }
    }

    void render (int n) noexcept
    {
        if (n > 0)
            write (0, w);

        for (int i = 0; i < n;)
        {
            if constexpr (S != W)
            {
                if (n - i >= runOf<S> && length >= runOf<S>)
                {
                    const auto reads = readsOfRun<S> (i, runOf<S>);
                    if (reachesOnlyWrittenSamples<S> (reads.start))
                    {
                        renderRun<S> (reads, i, n);
                        advance (runOf<S>);
                    }
                    else
                        for (int h = 0; h < 2; ++h)
                            renderRunOrOneByOne (halfOf (reads, h), i + run * h, run, n);

                    i += runOf<S>;
                    continue;
                }
            }

            const auto count = n - i < run ? n - i : run;
            renderRunOrOneByOne (readsOfRun<W> (i, count), i, count, n);
            i += count;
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

private:
    // Per voice, in sample lanes of L lanes: where each sample reads and how loud it is heard.
    template <std::size_t L>
    struct Reads
    {
        typename Lanes<L>::F fraction[3];
        typename Lanes<L>::I start[3];
        typename Lanes<L>::F gain[3];
    };

    template <std::size_t L>
    static constexpr std::size_t channelOfSampleLane (std::size_t lane) noexcept
    {
        return lane / static_cast<std::size_t> (runOf<L>);
    }

    // The first L lanes.
    template <std::size_t L, class V>
    static auto narrowed (V x) noexcept
    {
        if constexpr (sizeof (V) == L * sizeof (float))
            return x;
        else
            return rowOf (x, 0);
    }

    // Lanes 4r to 4r + 3.
    template <class V>
    static auto rowOf (V x, std::size_t r) noexcept
    {
        if constexpr (sizeof (V) == sizeof (Row))
            return x;
        else
            return r == 0 ? __builtin_shufflevector (x, x, 0, 1, 2, 3) : __builtin_shufflevector (x, x, 4, 5, 6, 7);
    }

    template <std::size_t L>
    static typename Lanes<L>::F fromRows (const Row (&rows)[L / 4]) noexcept
    {
        if constexpr (L == 4)
            return rows[0];
        else
            return __builtin_shufflevector (rows[0], rows[1], 0, 1, 2, 3, 4, 5, 6, 7);
    }

    // The run's first (h = 0) or second half, as a run of four.
    static Reads<W> halfOf (const Reads<S>& reads, int h) noexcept
    {
        Reads<W> half;
        for (std::size_t k = 0; k < 3; ++k)
        {
            half.fraction[k] = rowOf (reads.fraction[k], static_cast<std::size_t> (h));
            half.start[k] = rowOf (reads.start[k], static_cast<std::size_t> (h));
            half.gain[k] = rowOf (reads.gain[k], static_cast<std::size_t> (h));
        }
        return half;
    }

    // A run of samples of every channel in sample lanes; samples past count hold 0.
    template <std::size_t L>
    static typename Lanes<L>::F samples (const float* const (&sources)[numChannels], int first, int count) noexcept
    {
        if constexpr (L == 4)
            return loadUpTo (sources[0] + first, count);
        else if constexpr (numChannels == 2)
            return fromRows<L> ({ loadUpTo (sources[0] + first, count), loadUpTo (sources[1] + first, count) });
        else if (count == runOf<L>)
            return loadLanes<typename Lanes<L>::F> (sources[0] + first);
        else
            return fromRows<L> ({ loadUpTo (sources[0] + first, count < run ? count : run),
                                  loadUpTo (sources[0] + first + run, count > run ? count - run : 0) });
    }

    template <std::size_t L>
    static typename Lanes<L>::F everyChannel (const float* values, int first, int count) noexcept
    {
        const float* repeated[numChannels];
        for (auto& r : repeated)
            r = values;
        return samples<L> (repeated, first, count);
    }

    // One channel's ramp over count samples of a run: the phase of the first voice at
    // each, 0 past count. The advance is the only chain from sample to sample here.
    Row firstPhases (std::size_t c, int first, int count) noexcept
    {
        const auto advance = [&] (int j)
        {
            const auto phase = rampPhase[c];
            rampPhase[c] = advancedPhase (phase, increment[c], rate[first + j]);
            return phase;
        };

        Row ramp {};
        if (count == run)
        {
            const auto p0 = advance (0);
            const auto p1 = advance (1);
            const auto p2 = advance (2);
            ramp = Row { p0, p1, p2, advance (3) };
        }
        else
        {
            for (int j = 0; j < count; ++j)
                ramp[j] = advance (j);
        }

        return withOffset (c, ramp, first, count);
    }

    // Both channels' ramps over count samples of a run, as firstPhases gives them: the
    // two chains take their steps together, in two lanes (left, right).
    F firstPhasesOfBothChannels (int first, int count) noexcept
    {
        Row phase { rampPhase[0], rampPhase[1], 0.0f, 0.0f };
        const Row step { increment[0], increment[1], 0.0f, 0.0f };
        Row atSample[run] {};
        for (std::size_t j = 0; j < run; ++j)
        {
            if (static_cast<int> (j) < count)
            {
                atSample[j] = phase;
                phase = advancedPhase (phase, step, rate[first + static_cast<int> (j)]);
            }
        }
        rampPhase[0] = phase[0];
        rampPhase[1] = phase[1];

        const auto perChannel = swapAxes (atSample[0], atSample[1], atSample[2], atSample[3]);
        return __builtin_shufflevector (withOffset (0, perChannel.v[0], first, count),
                                        withOffset (1, perChannel.v[1], first, count), 0, 1, 2, 3, 4, 5, 6, 7);
    }

    // The ramps over a run, in sample lanes of L lanes.
    template <std::size_t L>
    typename Lanes<L>::F firstPhasesOfRun (int first, int count) noexcept
    {
        if constexpr (numChannels == 2)
            return firstPhasesOfBothChannels (first, count);
        else
        {
            Row rows[L / 4];
            for (std::size_t r = 0; r < L / 4; ++r)
            {
                const auto left = count - run * static_cast<int> (r);
                rows[r] = firstPhases (0, first + run * static_cast<int> (r), left < 0 ? 0 : (left > run ? run : left));
            }
            return fromRows<L> (rows);
        }
    }

    // Channel c's ramp with the channel's offset added, if it has one.
    Row withOffset (std::size_t c, Row ramp, int first, int count) const noexcept
    {
        const auto* offset = channels[c].offset;
        return offset != nullptr ? wrapped (loadUpTo (offset + first, count) * 0.5f + ramp) : ramp;
    }

    template <std::size_t L>
    Reads<L> readsOfRun (int first, int count) noexcept
    {
        using LF = typename Lanes<L>::F;
        using LI = typename Lanes<L>::I;
        const auto firstPhase = firstPhasesOfRun<L> (first, count);
        const auto ranges = everyChannel<L> (range, first, count);

        LI position = LI {} + w + laneInGroup<L>();
        position = position >= length ? position - length : position;
        const auto positionF = __builtin_convertvector (position, LF);
        const auto lengthF = __builtin_convertvector (LI {} + length, LF);

        Reads<L> reads;
        for (std::size_t k = 0; k < 3; ++k)
        {
            const LF x = k == 0 ? firstPhase : wrapped (firstPhase + (k == 1 ? 0.333333f : 0.666666f));
            auto d = ((ranges * 0.0059f) * x) * x + 0.0001f;

            // Read position: four taps from start, interpolated at fraction.
            const auto longest = narrowed<L> (maxDelay[k]);
            d = d > longest ? longest : (d >= 0.0f ? d : LF {});
            auto r = positionF - d * narrowed<L> (sampleRate[k]);
            r = r < 0.0f ? r + lengthF : r;
            const LI i0 = __builtin_convertvector (r, LI);
            const auto s = i0 - 1;
            reads.fraction[k] = r - __builtin_convertvector (i0, LF);
            reads.start[k] = s < 0 ? s + length : s;
            reads.gain[k] = window (x);
        }
        return reads;
    }

    // Each sample's place in its channel's run.
    template <std::size_t L>
    static typename Lanes<L>::I laneInGroup() noexcept
    {
        if constexpr (L == 4)
            return typename Lanes<L>::I { 0, 1, 2, 3 };
        else if constexpr (numChannels == 2)
            return typename Lanes<L>::I { 0, 1, 2, 3, 0, 1, 2, 3 };
        else
            return typename Lanes<L>::I { 0, 1, 2, 3, 4, 5, 6, 7 };
    }

    // True when no sample of the run reads a position that a later sample of the run
    // writes: relative to the position after the run's first write, the taps of sample
    // j must lie at j or beyond and must not wrap round to the start.
    template <std::size_t L>
    bool reachesOnlyWrittenSamples (const typename Lanes<L>::I (&start)[3]) const noexcept
    {
        using LI = typename Lanes<L>::I;
        const auto j = laneInGroup<L>();
        const LI last = j == 0 ? LI {} + (length - 1) : LI {} + (length - 4);
        LI outside {};
        for (const auto& s : start)
        {
            auto u = s - (w + 1);
            u = u < 0 ? u + length : u;
            outside |= (u < j) | (u > last);
        }
        return laneBits (outside) == 0;
    }

    void renderRunOrOneByOne (const Reads<W>& reads, int first, int count, int n) noexcept
    {
        if (count == run && reachesOnlyWrittenSamples<W> (reads.start))
            renderRun<W> (reads, first, n);
        else
            renderOneByOne (reads, first, count, n);

        advance (count);
    }

    void advance (int count) noexcept
    {
        w += count;
        if (w >= length)
            w -= length;
    }

    // Sample j of a run, in voice lanes, from sample vectors turned by swapAxes.
    template <std::size_t L>
    static F voiceLanesAt (const Quad<L>& turned, int j) noexcept
    {
        if constexpr (L == W)
            return turned.v[j];
        else
            return rowOf (turned.v[j % run], static_cast<std::size_t> (j / run));
    }

    // A run's voice-lane vectors, one per sample, turned into sample lanes.
    template <std::size_t L>
    static Quad<L> sampleLanes (const F (&o)[runOf<L>]) noexcept
    {
        if constexpr (L == W)
            return swapAxes (o[0], o[1], o[2], o[3]);
        else
            return swapAxes (fromRows<L> ({ o[0], o[4] }), fromRows<L> ({ o[1], o[5] }),
                             fromRows<L> ({ o[2], o[6] }), fromRows<L> ({ o[3], o[7] }));
    }

    template <std::size_t L>
    void renderRun (const Reads<L>& reads, int first, int n) noexcept
    {
        using LF = typename Lanes<L>::F;
        constexpr auto samplesOfRun = runOf<L>;

        LF y[3];
        for (std::size_t k = 0; k < 3; ++k)
            y[k] = interpolate<L> (tapsOfRun<L> (k, reads.start[k]), reads.fraction[k]);

        // The DC blockers are the recursion: they step through the run in voice lanes.
        const auto inVoiceLanes = swapAxes (y[0], y[1], y[2], LF {});
        F o[samplesOfRun];
        for (int j = 0; j < samplesOfRun; ++j)
        {
            const auto v = voiceLanesAt<L> (inVoiceLanes, j);
            dcState = (v - dcState) * dcCoefficient + dcState;
            o[j] = v - dcState;
        }
        lastOut = o[samplesOfRun - 1];

        const auto inSampleLanes = sampleLanes<L> (o);
        const auto& voiceOut = inSampleLanes.v;
        const LF sum = (voiceOut[0] * reads.gain[0] + voiceOut[1] * reads.gain[1]) + voiceOut[2] * reads.gain[2];
        for (std::size_t r = 0; r < L / 4; ++r)
            storeRow (channels[r / rowsPerChannel<L>].output + first + 4 * static_cast<int> (r % rowsPerChannel<L>), rowOf (sum, r));

        // The next run's first sample and this run's later ones, with each voice's feedback.
        const auto count = n - 1 - first < samplesOfRun ? n - 1 - first : samplesOfRun;

        const float* inputs[numChannels];
        for (std::size_t c = 0; c < numChannels; ++c)
            inputs[c] = channels[c].input;
        const auto in = samples<L> (inputs, first + 1, count);
        const auto amounts = everyChannel<L> (feedback, first + 1, count);

        const auto p = w + 1;
        const auto inOnePiece = count == samplesOfRun && p >= ModulatedDelayLine::guardSamples && p + samplesOfRun <= length;
        for (std::size_t k = 0; k < 3; ++k)
        {
            const LF written = in + amounts * voiceOut[k];
            for (std::size_t r = 0; r < L / 4; ++r)
            {
                auto* buffer = voiceBuffers[k][4 * (r / rowsPerChannel<L>)];
                const auto skipped = 4 * static_cast<int> (r % rowsPerChannel<L>);
                if (inOnePiece)
                    storeRow (buffer + p + skipped, rowOf (written, r));
                else
                    store (buffer, rowOf (written, r), count - skipped, skipped);
            }
        }
    }

    // Voice k's taps for a run, tap t in v[t].
    template <std::size_t L>
    Quad<L> tapsOfRun (std::size_t k, typename Lanes<L>::I start) const noexcept
    {
        // Where the samples of each channel's run read from consecutive starts, the taps
        // are consecutive rows.
        typename Lanes<L>::I firstStart;
        if constexpr (L == 4)
            firstStart = __builtin_shufflevector (start, start, 0, 0, 0, 0);
        else if constexpr (numChannels == 2)
            firstStart = __builtin_shufflevector (start, start, 0, 0, 0, 0, 4, 4, 4, 4);
        else
            firstStart = __builtin_shufflevector (start, start, 0, 0, 0, 0, 0, 0, 0, 0);
        if (laneBits (start - firstStart != laneInGroup<L>()) == 0)
        {
            const auto rows = [&] (int t)
            {
                if constexpr (numChannels == 1)
                    return loadLanes<typename Lanes<L>::F> (voiceBuffers[k][0] + start[0] + t);
                else
                    return fromRows<L> ({ loadRow (voiceBuffers[k][0] + start[0] + t), loadRow (voiceBuffers[k][4] + start[4] + t) });
            };
            return { { rows (0), rows (1), rows (2), rows (3) } };
        }

        // Otherwise each sample's row is read and transposed.
        return transposedRows<L> ([&] (std::size_t lane)
                                  { return loadRow (voiceBuffers[k][4 * channelOfSampleLane<L> (lane)] + start[lane]); });
    }

    // Up to four samples from position w + 1 + skipped on, wrapped, with the guard kept.
    void store (float* buffer, Row values, int count, int skipped) const noexcept
    {
        const auto p = w + 1 + skipped;
        if (count > run)
            count = run;

        // Mostly in one piece, short of the end of the buffer and of its guard.
        if (p >= ModulatedDelayLine::guardSamples && p + count <= length)
        {
            for (std::size_t j = 0; j < run; ++j)
                if (static_cast<int> (j) < count)
                    buffer[p + static_cast<int> (j)] = values[j];
            return;
        }

        for (int j = 0; j < count; ++j)
        {
            auto q = p + j;
            if (q >= length)
                q -= length;
            buffer[q] = values[j];
            if (q < ModulatedDelayLine::guardSamples)
                buffer[length + q] = values[j];
        }
    }

    void renderOneByOne (const Reads<W>& reads, int first, int count, int n) noexcept
    {
        const auto fractions = swapAxes (reads.fraction[0], reads.fraction[1], reads.fraction[2], F {});
        const auto gains = swapAxes (reads.gain[0], reads.gain[1], reads.gain[2], F {});

        for (int j = 0; j < count; ++j)
        {
            I start {};
            for (std::size_t lane = 0; lane < W; ++lane)
                if (lane % 4 != 3)
                    start[lane] = reads.start[lane % 4][lane - lane % 4 + static_cast<std::size_t> (j)];

            const auto y = interpolate<W> (readTaps<W> (buffers, start), fractions.v[j]);
            dcState = (y - dcState) * dcCoefficient + dcState;
            lastOut = y - dcState;

            const auto sums = channelSums<W> (lastOut * gains.v[j]);
            const auto i = first + j;
            for (std::size_t c = 0; c < numChannels; ++c)
                channels[c].output[i] = sums[4 * c];

            if (i + 1 < n)
            {
                auto p = w + j + 1;
                if (p >= length)
                    p -= length;
                write (i + 1, p);
            }
        }
    }

    // Sample i, with each voice's own feedback, at position p.
    void write (int i, std::int32_t p) noexcept
    {
        float input[numChannels];
        for (std::size_t c = 0; c < numChannels; ++c)
            input[c] = channels[c].input[i];

        const F written = perChannel<W> (input) + everyLane<W> (feedback[i]) * lastOut;
        for (std::size_t lane = 0; lane < W; ++lane)
        {
            if (lane % 4 == 3)
                continue;
            buffers[lane][p] = written[lane];
            if (p < ModulatedDelayLine::guardSamples)
                buffers[lane][length + p] = written[lane];
        }
    }

    const GroupedChannel* channels;
    const float* rate;
    const float* range;
    const float* feedback;
    ModulatedDelayLine* voice[W] = {};
    float* buffers[W] = {};
    float* voiceBuffers[3][W] = {};
    F lastOut {}, dcState {}, dcCoefficient {};
    typename Lanes<S>::F sampleRate[3] {}, maxDelay[3] {};
    std::int32_t length = 0, w = 0;
    float rampPhase[numChannels] {}, increment[numChannels] {};
};

// S is the number of sample lanes of a full run (see LaneRenderer).
template <std::size_t W, std::size_t S = W>
void renderLanes (const GroupedChannel* channels, const float* rate, const float* range, const float* feedback, int n) noexcept
{
    LaneRenderer<W, S> (channels, rate, range, feedback).render (n);
}
} // namespace
