#include "editor/EditorLook.h"

#include <gtest/gtest.h>

using namespace tarrowind;

TEST (EditorLook, TheFourFontsAreOneEmbeddedTypefaceAtTheirPointSizes)
{
    const auto typeface = embeddedTypeface().getTypefacePtr();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "OSP-DIN");

    struct Case
    {
        const juce::Font& font;
        float points;
    };
    for (const auto& c : { Case { labelFont(), 12.0f }, Case { valueFont(), 10.0f }, Case { titleFont(), 13.0f },
                           Case { ratioFont(), 14.0f } })
    {
        EXPECT_EQ (c.font.getTypefacePtr(), typeface);
        EXPECT_NEAR (c.font.getHeightInPoints(), c.points, 1e-3f);
        EXPECT_EQ (c.font.getStyleFlags(), juce::Font::plain);
        EXPECT_EQ (c.font.getHorizontalScale(), 1.0f);
        EXPECT_EQ (c.font.getExtraKerningFactor(), 0.0f);
    }
}

TEST (EditorLook, ThePaletteAndTheColourIdsHoldTheirValues)
{
    EXPECT_EQ (backgroundColour.getARGB(), 0xff2a2a2au);
    EXPECT_EQ (blueGroupColour.getARGB(), 0xff52b4ebu);
    EXPECT_EQ (yellowGroupColour.getARGB(), 0xffd9e360u);
    EXPECT_EQ (redGroupColour.getARGB(), 0xffe65758u);

    // Stored colours are found by these numbers; a changed ID would silently fall back
    // to the framework's colours.
    EXPECT_EQ (buttonUpColourId, 0x2000100);
    EXPECT_EQ (buttonDownColourId, 0x2000101);
    EXPECT_EQ (knobPointerColourId, 0x2000300);
    EXPECT_EQ (knobBodyColourId, 0x2000301);
    EXPECT_EQ (canvasWaveColourId, 0x2000400);
    EXPECT_EQ (switchDotColourId, 0x2000801);
}

TEST (EditorLook, EveryRequestGetsTheSameFontObjects)
{
    // Editors of several instances share the fonts: the file is parsed once per process.
    EXPECT_EQ (&labelFont(), &labelFont());
    EXPECT_EQ (&embeddedTypeface(), &embeddedTypeface());
}
