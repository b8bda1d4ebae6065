#pragma once

#include "tests/support/Bytes.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace morvane::test
{
/** XML bytes in the framework's binary form, as juce::AudioProcessor::copyXmlToBinary
    writes a saved state: the magic number, the length, the bytes and a zero. A
    declaredLength replaces the true length, to test what a reader makes of a wrong one. */
inline juce::MemoryBlock binaryXmlBlock (const juce::MemoryBlock& xmlBytes, std::optional<juce::uint32> declaredLength = {})
{
    constexpr int magicXmlNumber = 0x21324356; // "VC2!"

    juce::MemoryOutputStream out;
    out.writeInt (magicXmlNumber);
    out.writeInt (static_cast<int> (declaredLength.value_or (static_cast<juce::uint32> (xmlBytes.getSize()))));
    out << xmlBytes;
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** The same around the UTF-8 bytes of a text. */
inline juce::MemoryBlock binaryXmlBlock (const juce::String& xmlText, std::optional<juce::uint32> declaredLength = {})
{
    return binaryXmlBlock (bytesOf (xmlText), declaredLength);
}
} // namespace morvane::test
