/*
 * Replaces the C allocator and operator new for the linked program, adds up the calls of threads
 * that opted in and passes the work on to glibc. The opt-in flag belongs to one thread but the
 * total is shared, so a caller compares count() before and after the work.
 */
#include "tests/engine/realtime/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

extern "C"
{
// The glibc entry points under their internal names; calling malloc() from its own replacement
// would recurse without end.
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);
}

namespace
{
// False at the start of each thread, so a thread has to opt in from within.
thread_local bool counted = false;
std::atomic<std::size_t> allocations { 0 };

void note() noexcept
{
    if (counted)
        allocations.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

void AllocationCounter::countThisThread (bool shouldCount) noexcept { counted = shouldCount; }
std::size_t AllocationCounter::count() noexcept { return allocations.load(); }

// The C allocator, for this whole program.
extern "C"
{
void* malloc (std::size_t size)
{
    note();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    note();
    return __libc_calloc (count, size);
}

void* realloc (void* p, std::size_t size)
{
    note();
    return __libc_realloc (p, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    note();
    return __libc_memalign (alignment, size);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    note();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** p, std::size_t alignment, std::size_t size)
{
    note();
    *p = __libc_memalign (alignment, size);
    return *p != nullptr ? 0 : 12; // ENOMEM
}

// Releases skip note(), so the total covers allocations alone.
void free (void* p) { __libc_free (p); }
}

// operator new, in case the C++ library does not go through malloc.
void* operator new (std::size_t size)
{
    // operator new must not return null, but malloc (0) may, so an empty request asks for one
    // byte. The call is counted inside malloc().
    if (auto* p = malloc (size > 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size) { return operator new (size); }
void operator delete (void* p) noexcept { free (p); }
void operator delete[] (void* p) noexcept { free (p); }
void operator delete (void* p, std::size_t) noexcept { free (p); }
void operator delete[] (void* p, std::size_t) noexcept { free (p); }
