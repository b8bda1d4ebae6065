// The window's size and scale: opened at the stored "EditorScale", stepped by the main
// component's zoom steps in single precision, stored after every step, and never at a
// size outside the limits whatever the settings file holds.

#include "editor/EditorLook.h"
#include "tests/editor/support/DesktopMouse.h"
#include "tests/editor/support/PluginEditorTestSupport.h"
#include "tests/editor/support/VisibilityLog.h"
#include "tests/support/UserSettingsFile.h"

#include <optional>
#include <vector>

using namespace morvane::test;

namespace
{
// Replaces the file's whole content. The null line-ending argument leaves line breaks as given, so
// the file holds the text just as the test wrote it.
void writeSettingsFile (const juce::String& text)
{
    ASSERT_TRUE (userSettingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (userSettingsFile().replaceWithText (text, false, false, nullptr));
}

juce::Rectangle<int> sizeOf (const juce::Component& c) { return c.getLocalBounds(); }
juce::Rectangle<int> size (int width, int height) { return { width, height }; }

/** The main component's bounds as the editor's transform magnifies them, each side cut
    to whole pixels toward zero as the editor's own size is. */
juce::Rectangle<int> magnifiedBoundsOf (const juce::Component& main)
{
    // At scale 1.5 the corner (498, 330) lands on (747, 495). At 0.999999821 it lands just below
    // (498, 330) and is cut to (497, 329), a loss that rounding to the nearest pixel would hide.
    const auto corner = main.getLocalBounds().getBottomRight().toFloat().transformedBy (main.getTransform());
    return size (static_cast<int> (corner.x), static_cast<int> (corner.y));
}

class PluginEditorScaleTest : public PluginEditorTest
{
};
} // namespace

TEST_F (PluginEditorScaleTest, FirstOpeningWithoutSettingsIsTheBaseSizeUnscaledAndCreatesNoFile)
{
    const auto editor = openEditor();

    EXPECT_EQ (sizeOf (*editor), size (498, 330));
    EXPECT_TRUE (editor->isVisible());
    auto& main = mainComponentOf (*editor);
    EXPECT_EQ (main.getBounds(), juce::Rectangle<int> (0, 0, 498, 330));
    EXPECT_TRUE (main.getTransform().isIdentity());
    // Opening alone must not write the settings; a zoom step does.
    EXPECT_FALSE (userSettingsFile().exists());
}

TEST_F (PluginEditorScaleTest, EachCornerButtonPressStepsTheScaleInSinglePrecisionAndStoresItWidened)
{
    // Down from the maximum every scale lies just below its decimal step, so the cut
    // toward zero loses a pixel, until the minimum is reached exactly.
    enum Direction { in, out };
    struct Step
    {
        Direction direction;
        float scale;
        int width, height;
    };
    // Each size is 498 by 330 times the scale, computed in single precision and then cut.
    // 1.79999995 * 330 is so close to 594 that the float product is 594 itself, while 1.5999999 *
    // 330 stays one float below 528 and is cut to 527. A step past a limit repeats the row before
    // it. 0.999999821 - 0.2 falls below the minimum and is raised to 0.8, from where one step up
    // gives exactly 1.
    const Step steps[] = {
        { in, 1.20000005f, 597, 396 },  { in, 1.4000001f, 697, 462 },   { in, 1.60000014f, 796, 528 },
        { in, 1.80000019f, 896, 594 },  { in, 2.0f, 996, 660 },         { in, 2.0f, 996, 660 },
        { out, 1.79999995f, 896, 594 }, { out, 1.5999999f, 796, 527 },  { out, 1.39999986f, 697, 461 },
        { out, 1.19999981f, 597, 395 }, { out, 0.999999821f, 497, 329 }, { out, 0.8f, 398, 264 },
        { out, 0.8f, 398, 264 },        { in, 1.0f, 498, 330 },
    };

    const auto editor = openEditor();
    auto& main = mainComponentOf (*editor);
    auto& zoomIn = cornerButtonOf (main, tarrowind::Tarrowind_ShapeButton::bottomRightCorner);
    auto& zoomOut = cornerButtonOf (main, tarrowind::Tarrowind_ShapeButton::topLeftCorner);
    DesktopMouse mouse (*editor);

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        const auto& step = steps[i];

        // The buttons act at the press; the release changes nothing more.
        mouse.press (step.direction == in ? zoomIn : zoomOut);
        EXPECT_EQ (sizeOf (*editor), size (step.width, step.height)) << "step " << i;
        // The stored text is checked right after the press, so the scale has to be saved with the
        // step and not when the window closes.
        EXPECT_EQ (storedEditorScaleText(), editorScaleText (step.scale)) << "step " << i;

        mouse.release();
        EXPECT_EQ (sizeOf (*editor), size (step.width, step.height)) << "step " << i;
    }
}

TEST_F (PluginEditorScaleTest, TheFirstStepUpStoresTheFloatsValueNotTheDecimal)
{
    const auto editor = openEditor();
    mainComponentOf (*editor).zoomIn();

    // 1.0f + 0.2f gives the float nearest to 1.2, which widened to double is 1.2000000476837158.
    // Storing the widened value lets the next window start from the very same float.
    EXPECT_EQ (storedEditorScaleText(), std::optional<juce::String> (juce::var (1.2000000476837158).toString()));
    EXPECT_NE (storedEditorScaleText(), std::optional<juce::String> (juce::var (1.2).toString()));
}

TEST_F (PluginEditorScaleTest, OpensAtTheStoredScaleClampedToTheLimitsWithoutWritingItBack)
{
    struct Case
    {
        const char* stored;
        int width, height;
    };
    // 1.5 lies within the limits and gives 747 by 495 exactly. 5.0 is limited to 2 and 0.1 to 0.8,
    // where 498 * 0.8 = 398.4 is cut to 398. 0.99999982118606567 is the value that five steps down
    // from 2 leave behind, one pixel short of the base size each way.
    const Case cases[] = {
        { "1.5", 747, 495 },
        { "5.0", 996, 660 },
        { "0.1", 398, 264 },
        { "0.99999982118606567", 497, 329 },
        { "2", 996, 660 },
        { "0.8", 398, 264 },
    };

    for (const auto& c : cases)
    {
        writeSettingsFile (editorScaleFileText (c.stored));
        const auto before = userSettingsFile().loadFileAsString();
        {
            // The editor is declared after its processor and so is destroyed first. Both are gone
            // at the end of this scope, so the comparison that follows also catches a write made
            // while closing.
            TarrowindTemplateAudioProcessor owner;
            const auto editor = openEditorOf (owner);

            EXPECT_EQ (sizeOf (*editor), size (c.width, c.height)) << c.stored;
            EXPECT_EQ (magnifiedBoundsOf (mainComponentOf (*editor)), sizeOf (*editor)) << c.stored;
        }
        EXPECT_EQ (userSettingsFile().loadFileAsString(), before) << c.stored;
    }
}

TEST_F (PluginEditorScaleTest, AStepAtALimitStoresTheLimitOverAStoredValueBeyondIt)
{
    struct Case
    {
        const char* stored;
        bool zoomIn;
        float limit;
        int width, height;
    };
    // The window opens already limited, so the step changes neither scale nor size. It must still
    // store the limit, 2 over 5.0 or 0.8 over 0.1; saving only on a change would leave the old
    // value.
    const Case cases[] = {
        { "5.0", true, 2.0f, 996, 660 },
        { "0.1", false, 0.8f, 398, 264 },
    };

    for (const auto& c : cases)
    {
        writeSettingsFile (editorScaleFileText (c.stored));
        TarrowindTemplateAudioProcessor owner;
        const auto editor = openEditorOf (owner);
        auto& main = mainComponentOf (*editor);

        c.zoomIn ? main.zoomIn() : main.zoomOut();

        EXPECT_EQ (sizeOf (*editor), size (c.width, c.height)) << c.stored;
        EXPECT_EQ (storedEditorScaleText(), editorScaleText (c.limit)) << c.stored;
    }
}

TEST_F (PluginEditorScaleTest, TheNextWindowOpensAtTheScaleTheLastOneReached)
{
    writeSettingsFile (editorScaleFileText ("2"));
    {
        const auto editor = openEditor();
        // Five steps down from 2 end at 0.999999821, not 1. The size of 497 by 329 tells the two
        // apart: a scale rounded to 1 on its way through the file would open at 498 by 330.
        for (int click = 0; click < 5; ++click)
            mainComponentOf (*editor).zoomOut();
        EXPECT_EQ (sizeOf (*editor), size (497, 329));
    }

    // The first editor was closed at the end of the scope above, and this temporary one closes at
    // the end of the statement, before the second processor exists.
    EXPECT_EQ (sizeOf (*openEditor()), size (497, 329)) << "the same instance";

    TarrowindTemplateAudioProcessor another;
    EXPECT_EQ (sizeOf (*openEditorOf (another)), size (497, 329)) << "a new instance";
}

TEST_F (PluginEditorScaleTest, BadSettingsOpenAtAValidSizeAndLeaveTheFileAsItWas)
{
    struct Case
    {
        const char* what;
        juce::String fileText;
        int width, height;
    };
    // Texts the framework reads as 0 or as tiny or negative numbers end at the minimum,
    // huge and infinite ones at the maximum. Not a number opens at the default scale, as
    // does a file that is not a properties file at all.
    const Case cases[] = {
        { "empty", editorScaleFileText (""), 398, 264 },
        { "not numeric", editorScaleFileText ("large"), 398, 264 },
        { "huge", editorScaleFileText ("1e300"), 996, 660 },
        { "beyond a float", editorScaleFileText ("1e39"), 996, 660 },
        { "tiny", editorScaleFileText ("1e-300"), 398, 264 },
        { "negative", editorScaleFileText ("-1.5"), 398, 264 },
        { "infinite", editorScaleFileText ("inf"), 996, 660 },
        { "negative infinite", editorScaleFileText ("-inf"), 398, 264 },
        { "not a number", editorScaleFileText ("nan"), 498, 330 },
        { "negative not a number", editorScaleFileText ("-nan"), 498, 330 },
        { "cut off", editorScaleFileText ("1.5").dropLastCharacters (20), 498, 330 },
        { "not a properties file", "<?xml version=\"1.0\"?>\n<SETTINGS><VALUE name=\"EditorScale\" val=\"1.5\"/></SETTINGS>\n",
          498, 330 },
        { "binary noise", juce::String::fromUTF8 ("\x01\x7f garbage \x02\x03"), 498, 330 },
    };

    for (const auto& c : cases)
    {
        writeSettingsFile (c.fileText);
        // Compared as raw bytes, so even a change that reads back as the same text is noticed,
        // such as an added byte-order mark.
        juce::MemoryBlock before;
        ASSERT_TRUE (userSettingsFile().loadFileAsData (before));
        {
            TarrowindTemplateAudioProcessor owner;
            const auto editor = openEditorOf (owner);

            EXPECT_EQ (sizeOf (*editor), size (c.width, c.height)) << c.what;
            EXPECT_TRUE (editor->isVisible()) << c.what;
            EXPECT_EQ (magnifiedBoundsOf (mainComponentOf (*editor)), sizeOf (*editor)) << c.what;
        }
        juce::MemoryBlock after;
        ASSERT_TRUE (userSettingsFile().loadFileAsData (after));
        EXPECT_EQ (after, before) << c.what;
    }
}

TEST_F (PluginEditorScaleTest, EveryStepHidesTheWindowAndShowsItAgainAlsoAtALimit)
{
    const auto editor = openEditor();
    auto& main = mainComponentOf (*editor);
    VisibilityLog log;
    log.watch (*editor, "window");

    main.zoomIn();    // a new size
    main.zoomOut();   // back
    for (int click = 0; click < 2; ++click)
        main.zoomOut(); // to the minimum, then at it

    // One hide and one show per step, four steps in all. The scale goes to 1.2, 1, 0.8 and 0.8
    // again, so the last pair comes from a step that changes nothing.
    EXPECT_EQ (log.states(), (std::vector<bool> { false, true, false, true, false, true, false, true }));
    for (const auto& change : log.entries)
        EXPECT_TRUE (change.onMessageThread) << change;
    EXPECT_EQ (sizeOf (*editor), size (398, 264));
}

TEST_F (PluginEditorScaleTest, TheMainComponentIsMagnifiedAsAWholeAboutTheOrigin)
{
    writeSettingsFile (editorScaleFileText ("1.5"));
    TarrowindTemplateAudioProcessor owner;
    const auto editor = openEditorOf (owner);
    auto& main = mainComponentOf (*editor);

    EXPECT_EQ (main.getTransform(), juce::AffineTransform::scale (1.5f));
    EXPECT_EQ (main.getBounds(), juce::Rectangle<int> (0, 0, 498, 330));

    main.zoomIn();
    // The expected scale is added up in single precision as well, because the transforms are
    // compared exactly.
    EXPECT_EQ (main.getTransform(), juce::AffineTransform::scale (1.5f + 0.2f));
    // The component keeps its base bounds after the step; only the transform changes, so the
    // layout inside stays in base coordinates.
    EXPECT_EQ (main.getBounds(), juce::Rectangle<int> (0, 0, 498, 330));
    EXPECT_EQ (magnifiedBoundsOf (main), sizeOf (*editor));
}

TEST_F (PluginEditorScaleTest, PaintsTheBackgroundBetweenTheChildren)
{
    // Nothing has stored a scale in this test, so the window opens at scale 1 and the pixel
    // positions below are those of the base layout.
    const auto editor = openEditor();
    const auto image = snapshotOf (*editor);

    // Below the display and left of the value labels nothing but the editor paints.
    EXPECT_TRUE (pixelIs (image, 249, 195, tarrowind::backgroundColour, "editor-background", 0));
    EXPECT_TRUE (pixelIs (image, 2, 320, tarrowind::backgroundColour, "editor-background", 0));
}
