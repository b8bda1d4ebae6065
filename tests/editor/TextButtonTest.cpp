#include "editor/EditorLook.h"
#include "editor/Tarrowind_TextButton.h"
#include "tests/editor/support/EditorTestSupport.h"
#include "tests/editor/support/ImageInk.h"
#include "tests/editor/support/RepaintCounter.h"

using namespace morvane::test;
using tarrowind::Tarrowind_TextButton;

namespace
{
constexpr juce::uint8 solid = 128; // the ink of glyphs, not their faint edges

juce::Image drawn (const juce::String& text, int width, int height = 20)
{
    Tarrowind_TextButton button;
    button.setSize (width, height);
    button.setDisplayText (text);
    EXPECT_EQ (button.getDisplayText(), text);
    return snapshotOf (button);
}
} // namespace

TEST (TextButton, DrawsItsTextCentredInTheTitleFont)
{
    // Text of the three sizes 12, 13 and 14 pt differs by about 8 % in width, far more
    // than a glyph's side bearings.
    const juce::String text = "HEAVY DELAY";
    const auto ink = inkBounds (drawn (text, 198), solid);
    const auto expectedWidth = tarrowind::titleFont().getStringWidthFloat (text);

    EXPECT_NEAR (ink.getWidth(), expectedWidth, 3.0f);
    EXPECT_NEAR (ink.getCentreX(), 99, 2);
    EXPECT_NEAR (ink.getCentreY(), 10, 2);
}

TEST (TextButton, ATextTooWideEndsInAnEllipsisOnItsOneLine)
{
    const auto image = drawn ("HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH", 60);
    const auto ink = inkBounds (image, solid);
    const auto capitalHeight = inkBounds (drawn ("H", 60), solid).getHeight();

    EXPECT_EQ (ink.getHeight(), capitalHeight) << "one line of capitals, not wrapped and not shrunk";
    EXPECT_GT (ink.getWidth(), 45) << "the line fills the button";

    // The last glyphs are dots on the baseline, not the stems of a cut capital.
    const auto tail = image.getClippedImage (ink.withLeft (ink.getRight() - 3));
    EXPECT_LT (inkBounds (tail, solid).getHeight(), capitalHeight / 2);
}

TEST (TextButton, AnEmptyTextDrawsNothing)
{
    EXPECT_TRUE (inkBounds (drawn ({}, 60)).isEmpty());
}

TEST (TextButton, RepaintsForEveryTextItIsGivenEvenTheSameOne)
{
    Tarrowind_TextButton button;
    button.setBounds (0, 0, 60, 20);
    button.setVisible (true);
    const RepaintCounter repaints (button);

    button.setDisplayText ("Default");
    button.setDisplayText ("Default");

    EXPECT_EQ (repaints.count(), 2);
}
