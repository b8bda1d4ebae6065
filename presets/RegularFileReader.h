#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tarrowind
{
/** The whole content of a regular file (links followed) that holds at most maximumBytes.

    Nothing for every other kind of entry, which is never opened: a named pipe would
    block the caller until something writes to it, and a device such as /dev/zero never
    ends. Nothing either for a file that cannot be read or holds more than maximumBytes,
    which is found by reading at most one byte more, never by trusting the size the file
    system reports (0 for many of the kernel's own files, which hold far more). */
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t maximumBytes);
} // namespace tarrowind
