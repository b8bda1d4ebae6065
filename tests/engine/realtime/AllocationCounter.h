#pragma once

#include <cstddef>

/** Counts the heap allocations made by threads that ask to be counted; every other
    thread allocates as usual, uncounted. The program that links AllocationCounter.cpp
    routes all of malloc, calloc, realloc, the aligned forms and operator new through it. */
namespace AllocationCounter
{
/** Starts or stops counting the calling thread's allocations. */
void countThisThread (bool shouldCount) noexcept;

/** Allocations made by counted threads so far. */
std::size_t count() noexcept;
} // namespace AllocationCounter
