#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace morvane::test
{
/** The UTF-8 bytes of a text, without a terminating zero. */
inline juce::MemoryBlock bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** The bytes of a file, as text; a file that cannot be read fails the test. */
inline juce::String bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
    return bytes.toString();
}
} // namespace morvane::test
