/*
 * Checks the shared look of the editor: its fonts, its palette and its colour IDs. The first tests
 * read the constants and font functions directly, while the last opens two editors and looks at
 * the fonts their labels really use. Typefaces are compared by pointer, which shows that one
 * object is shared and not merely that the names agree.
 */
#include "editor/EditorLook.h"
#include "tests/editor/support/PluginEditorTestSupport.h"

#include <gtest/gtest.h>

#include <set>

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
        // Points are not the unit in which a font keeps its height, so the value comes out of a
        // conversion and is compared with a small tolerance.
        EXPECT_NEAR (c.font.getHeightInPoints(), c.points, 1e-3f);
        EXPECT_EQ (c.font.getStyleFlags(), juce::Font::plain);
        EXPECT_EQ (c.font.getHorizontalScale(), 1.0f);
        EXPECT_EQ (c.font.getExtraKerningFactor(), 0.0f);
    }
}

TEST (EditorLook, ThePaletteHoldsItsValues)
{
    EXPECT_EQ (backgroundColour.getARGB(), 0xff2a2a2au);
    EXPECT_EQ (blueGroupColour.getARGB(), 0xff52b4ebu);
    EXPECT_EQ (yellowGroupColour.getARGB(), 0xffd9e360u);
    EXPECT_EQ (redGroupColour.getARGB(), 0xffe65758u);
}

TEST (EditorLook, EveryColourIdIsItsOwn)
{
    // Two controls sharing an ID would paint with each other's colours.
    const std::set<int> ids { buttonUpColourId,    buttonDownColourId, knobPointerColourId,
                              knobBodyColourId,    canvasWaveColourId, switchDotColourId };
    // A set drops duplicates, so two equal IDs would leave fewer than 6. A new ID has to be added
    // to the list and to this count.
    EXPECT_EQ (ids.size(), 6u);
}

class EditorLookOfEditors : public morvane::test::PluginEditorTest
{
};

TEST_F (EditorLookOfEditors, EditorsOfTwoInstancesDrawWithTheOneEmbeddedTypeface)
{
    // The typeface is made from the embedded file once per process, not per editor.
    TarrowindTemplateAudioProcessor other;
    const auto first = openEditor();
    const auto second = openEditorOf (other);
    const auto typeface = embeddedTypeface().getTypefacePtr();

    for (auto* editor : { first.get(), second.get() })
    {
        const auto controls = morvane::test::sharedPlaceControlsOf (mainComponentOf (*editor));
        // Casting to a reference throws if the control is not a label, so a change of control type
        // fails the test here.
        EXPECT_EQ (dynamic_cast<juce::Label&> (controls.frequencyNameLabel).getFont().getTypefacePtr(), typeface);
        EXPECT_EQ (dynamic_cast<juce::Label&> (controls.frequencyValueLabel).getFont().getTypefacePtr(), typeface);
    }
}
