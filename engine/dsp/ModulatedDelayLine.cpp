/*
 * Runs a feedback delay one sample at a time: the input plus the scaled previous output enters a
 * ring, a fractional position behind the write index is read back, and the result loses its DC
 * before it is both output and fed back. prepare must come before process, since it sets the
 * buffer and length that process indexes with. The write index, last output and DC state carry
 * over from block to block.
 */
#include "engine/dsp/ModulatedDelayLine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

ModulatedDelayLine::~ModulatedDelayLine() { releaseBuffer(); }

void ModulatedDelayLine::releaseBuffer() noexcept
{
    std::free (buffer);
    buffer = nullptr;
}

void ModulatedDelayLine::prepare (float sr)
{
    sampleRate = sr;
    // Truncated to whole samples: 44100 Hz and 0.025 s give 1102, hence 4408 bytes of ring plus 12
    // of guard.
    length = static_cast<std::int32_t> (sr * maxDelaySeconds);
    bufferBytes = 4 * length;

    releaseBuffer();
    const auto allocatedBytes = static_cast<size_t> (bufferBytes) + sizeof (float) * guardSamples;
    buffer = static_cast<float*> (std::malloc (allocatedBytes));
    writeIndex = 0;
    lastOut = 0.0f;
    std::memset (buffer, 0, allocatedBytes);

    // 1 - e^(-2 pi 40 / sr): a 40 Hz corner.
    dcSampleRate = sr;
    const auto exponent = static_cast<float> (-251.32741228718345 / static_cast<double> (sr));
    dcCoefficient = static_cast<float> (1.0 - static_cast<double> (std::exp (exponent)));
}

void ModulatedDelayLine::process (const float* input, const float* delaySeconds, const float* feedback,
                                  float* output, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        // Written before the read, so a delay of zero returns this very sample.
        buffer[writeIndex] = input[i] + feedback[i] * lastOut;

        // A delay that is not a number reads as none: it must never make an index.
        auto d = delaySeconds[i];
        if (d > maxDelaySeconds)
            d = maxDelaySeconds;
        else if (! (d >= 0.0f))
            d = 0.0f;

        auto r = static_cast<float> (writeIndex) - d * sampleRate;
        // With length 1102, writeIndex 100 and a delay of 441 samples, r is -341 and becomes 761.
        if (r < 0.0f)
            r += static_cast<float> (length);

        const auto i0 = static_cast<std::int32_t> (r);
        const auto f = r - static_cast<float> (i0);

        // Adding length to a tiny negative r can round to length itself, so i0 needs this wrap
        // too.
        const auto p0 = i0 >= length ? i0 - length : i0;
        const auto p1 = p0 + 1 == length ? 0 : p0 + 1;
        const auto p2 = p1 + 1 == length ? 0 : p1 + 1;
        const auto pm1 = i0 - 1 < 0 ? i0 - 1 + length : i0 - 1;

        const auto xm1 = buffer[pm1];
        const auto x0 = buffer[p0];
        const auto x1 = buffer[p1];
        const auto x2 = buffer[p2];

        // Catmull-Rom: the weighted sums in double, each coefficient rounded once.
        const auto c1 = static_cast<float> (0.5 * static_cast<double> (x1 - xm1));
        const auto c2 = static_cast<float> (static_cast<double> (xm1) - 2.5 * static_cast<double> (x0)
                                            + 2.0 * static_cast<double> (x1) - 0.5 * static_cast<double> (x2));
        const auto c3 = static_cast<float> (0.5 * static_cast<double> (x2 - xm1) + 1.5 * static_cast<double> (x0 - x1));
        const auto y = ((c3 * f + c2) * f + c1) * f + x0;

        // dcState is a one-pole average of y; subtracting it also keeps a constant offset from
        // building up in the feedback loop.
        dcState = (y - dcState) * dcCoefficient + dcState;
        const auto o = y - dcState;

        output[i] = o;
        lastOut = o;

        if (++writeIndex == length)
            writeIndex -= length;
    }
}
