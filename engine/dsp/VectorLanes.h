#pragma once

// Vector types and lane shuffles shared by the code that runs recurrences side by side
// in vector lanes (GCC/Clang vector extensions).
//
// Internal linkage on purpose: these are also compiled for wider instruction sets,
// and the linker must never hand that copy to code that must run on any x86-64.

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

// Four vectors, such as four taps of every lane or four samples of every lane.
template <std::size_t W>
struct Quad
{
    typename Lanes<W>::F v[4];
};

// Four vectors of four-lane groups, each group transposed: lane j of group g of
// vector k goes to lane k of group g of vector j.
template <class F>
inline Quad<sizeof (F) / sizeof (float)> swapAxes (F a, F b, F c, F d) noexcept
{
    if constexpr (sizeof (F) == 16)
    {
        const auto t0 = __builtin_shufflevector (a, b, 0, 4, 1, 5);
        const auto t1 = __builtin_shufflevector (c, d, 0, 4, 1, 5);
        const auto t2 = __builtin_shufflevector (a, b, 2, 6, 3, 7);
        const auto t3 = __builtin_shufflevector (c, d, 2, 6, 3, 7);
        return { { __builtin_shufflevector (t0, t1, 0, 1, 4, 5), __builtin_shufflevector (t0, t1, 2, 3, 6, 7),
                   __builtin_shufflevector (t2, t3, 0, 1, 4, 5), __builtin_shufflevector (t2, t3, 2, 3, 6, 7) } };
    }
    else
    {
        const auto t0 = __builtin_shufflevector (a, b, 0, 8, 1, 9, 4, 12, 5, 13);
        const auto t1 = __builtin_shufflevector (c, d, 0, 8, 1, 9, 4, 12, 5, 13);
        const auto t2 = __builtin_shufflevector (a, b, 2, 10, 3, 11, 6, 14, 7, 15);
        const auto t3 = __builtin_shufflevector (c, d, 2, 10, 3, 11, 6, 14, 7, 15);
        return { { __builtin_shufflevector (t0, t1, 0, 1, 8, 9, 4, 5, 12, 13),
                   __builtin_shufflevector (t0, t1, 2, 3, 10, 11, 6, 7, 14, 15),
                   __builtin_shufflevector (t2, t3, 0, 1, 8, 9, 4, 5, 12, 13),
                   __builtin_shufflevector (t2, t3, 2, 3, 10, 11, 6, 7, 14, 15) } };
    }
}

typedef float Row __attribute__ ((vector_size (16)));

// Unaligned, and typed as floats so that the compiler knows what they may alias.
typedef float UnalignedRow __attribute__ ((vector_size (16), aligned (4)));

inline Row loadRow (const float* p) noexcept { return *reinterpret_cast<const UnalignedRow*> (p); }

inline void storeRow (float* p, Row row) noexcept { *reinterpret_cast<UnalignedRow*> (p) = row; }

// As many floats as V holds, unaligned.
template <class V>
inline V loadLanes (const float* p) noexcept
{
    typedef float Unaligned __attribute__ ((vector_size (sizeof (V)), aligned (4)));
    return *reinterpret_cast<const Unaligned*> (p);
}

// Bit l set when lane l of the mask is.
template <class I>
inline unsigned laneBits (I mask) noexcept
{
    constexpr auto lanes = sizeof (I) / sizeof (std::int32_t);
    using F = typename Lanes<lanes>::F;
#if defined(__AVX__)
    if constexpr (lanes == 8)
        return static_cast<unsigned> (__builtin_ia32_movmskps256 (reinterpret_cast<F> (mask)));
#endif
#if defined(__SSE__)
    if constexpr (lanes == 4)
        return static_cast<unsigned> (__builtin_ia32_movmskps (reinterpret_cast<F> (mask)));
#endif
    unsigned bits = 0;
    for (std::size_t lane = 0; lane < lanes; ++lane)
        bits |= mask[lane] != 0 ? 1u << lane : 0u;
    return bits;
}
} // namespace
