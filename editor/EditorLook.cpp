/*
 * Loads the embedded typeface once and derives the editor's four fonts from it, each built on its
 * first request and returned by reference from then on.
 */
#include "editor/EditorLook.h"

#include "BinaryData.h"

namespace tarrowind
{
const juce::Font& embeddedTypeface()
{
    // A function-local static, so the typeface is made at the first call and not while the library
    // loads.
    static const juce::Font font { juce::Typeface::createSystemTypefaceFor (BinaryData::OSPDIN_ttf,
                                                                            (size_t) BinaryData::OSPDIN_ttfSize) };
    return font;
}

namespace
{
// The derived fonts share the one typeface by reference.
juce::Font embeddedAt (float points)
{
    // Gives a resized copy; the shared source font keeps its own height.
    return embeddedTypeface().withPointHeight (points);
}
} // namespace

const juce::Font& labelFont() { static const auto font = embeddedAt (12.0f); return font; }
const juce::Font& valueFont() { static const auto font = embeddedAt (10.0f); return font; }
const juce::Font& titleFont() { static const auto font = embeddedAt (13.0f); return font; }
const juce::Font& ratioFont() { static const auto font = embeddedAt (14.0f); return font; }
} // namespace tarrowind
