// The bar's load and save choosers: the real asynchronous choosers, completed through
// the framework's own dialog on the test display.

#include "tests/editor/PresetBarTestSupport.h"

#include <functional>

using namespace morvane::test;

namespace
{
// The tests open a chooser by pressing one of the bar's buttons or by a direct call on bar, then
// finish it through OpenFileChooser. Afterwards they compare the manager's current preset, the Mix
// value, the displayed name and the user folder.
class PresetChooserTest : public PresetBarTest
{
protected:
    /** Nothing was loaded or saved: the factory default is current, as shown, with the
        parameters untouched and the user folder empty. */
    void expectNothingChanged (float mixBefore)
    {
        EXPECT_EQ (presets.getCurrentPreset(), ProductConstants::defaultPresetPath);
        EXPECT_EQ (mix(), mixBefore);
        EXPECT_EQ (nameShownAfterMessages(), "Default");
        // Counts direct children of both kinds, so a stray subfolder fails as well. A user folder
        // that does not exist also counts as 0.
        EXPECT_EQ (userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    }

    /** Opens the chooser through its button, and completes it with file (or cancels it
        when file is empty). */
    void complete (tarrowind::Tarrowind_ShapeButton& button, const juce::File& file)
    {
        mouse.press (button);
        mouse.release();
        auto chooser = OpenFileChooser::theOnlyOne();
        // An ASSERT leaves just this helper, not the test that called it, so the caller's
        // expectations still run after a failure here.
        ASSERT_TRUE (chooser.isOpen());

        if (file == juce::File())
            chooser.cancel();
        else
            chooser.choose (file);
        ASSERT_TRUE (chooser.waitUntilClosed());
    }
};
} // namespace

TEST_F (PresetChooserTest, EachRequestOpensItsChooserWithItsTitleStartAndFlags)
{
    // The save and name cases derive their proposals from this path, so it has to be current
    // before a chooser opens.
    const auto current = factoryFolder().getChildFile ("Bright.sv");
    presets.setCurrentPreset (current.getFullPathName());

    struct Case
    {
        const char* what;
        // Presses without releasing; the loop releases later, which lets it tell opening at the
        // press from opening at the click.
        std::function<void()> open;
        const char* title;
        juce::File proposed;
        bool saveMode;
        const char* action;
    };
    const Case cases[] = {
        { "save button", [this] { mouse.press (saveButton()); }, "Save Preset", userFolder().getChildFile ("Bright.sv"), true, "Save" },
        { "load button", [this] { mouse.press (loadButton()); }, "Load Preset", presetRootFolder(), false, "Open" },
        { "name button", [this] { mouse.press (nameButton()); }, "Load Preset", current, false, "Open" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.open();
        auto chooser = OpenFileChooser::theOnlyOne();
        ASSERT_TRUE (chooser.isOpen()) << "open at the press, before the release";
        mouse.release();

        EXPECT_EQ (chooser.title(), c.title);
        EXPECT_EQ (chooser.proposedFile(), c.proposed);
        // A proposed file opens its parent, so User/Bright.sv starts in User; a proposed folder
        // opens itself.
        EXPECT_EQ (chooser.folder(), c.proposed.isDirectory() ? c.proposed : c.proposed.getParentDirectory());
        EXPECT_EQ (chooser.isSaveMode(), c.saveMode);
        EXPECT_EQ (chooser.actionText(), c.action) << "files only, no folders";
        EXPECT_TRUE (chooser.accepts (userFolder().getChildFile ("Any.sv")));
        EXPECT_FALSE (chooser.accepts (userFolder().getChildFile ("Any.txt"))) << "only \"*.sv\"";
        EXPECT_TRUE (chooser.fileNameCanBeTyped()) << "one file, typed or picked";
        EXPECT_TRUE (chooser.isOwnWindow());
        // Saving can go ahead with the proposed name. Neither load can at first: one proposes a
        // folder, the other Bright.sv, which this test never creates.
        EXPECT_EQ (chooser.canComplete(), c.saveMode) << "a load needs an existing file, not a folder";

        chooser.cancel();
        ASSERT_TRUE (chooser.waitUntilClosed());
    }
}

TEST_F (PresetChooserTest, SaveProposesTheCurrentPresetMovedFromTheFactoryToTheUserFolder)
{
    const auto root = presetRootFolder().getFullPathName();
    struct Case
    {
        juce::String current;
        juce::String proposed;
    };
    // The expected rule replaces each whole folder name "Factory" in the path by "User". The last
    // case has two and both change; "factory" differs in case and "FactoryExtras" merely starts
    // with the word, so those paths stay as they are.
    const Case cases[] = {
        { ProductConstants::defaultPresetPath, root + "/User/Default.sv" }, // a fresh instance's, as stored
        { root + "/Factory/Bright.sv", root + "/User/Bright.sv" },
        { root + "/User/Mine.sv", root + "/User/Mine.sv" },
        { root + "/factory/Low.sv", root + "/factory/Low.sv" }, // case-sensitive
        { root + "/FactoryExtras/Odd.sv", root + "/FactoryExtras/Odd.sv" },
        { "/Elsewhere/Factory/Deep/Factory/Old.sv", "/Elsewhere/User/Deep/User/Old.sv" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.current);
        presets.setCurrentPreset (c.current);
        bar->openSavePresetDialog();

        auto chooser = OpenFileChooser::theOnlyOne();
        ASSERT_TRUE (chooser.isOpen());
        EXPECT_EQ (chooser.proposedFile().getFullPathName(), c.proposed);
        chooser.cancel();
        ASSERT_TRUE (chooser.waitUntilClosed());
    }
}

TEST_F (PresetChooserTest, TheChosenPresetIsLoaded)
{
    // 37.5 has an exact binary form, so the Mix value can be compared with EXPECT_EQ after its
    // trip through the file.
    const auto warm = addPreset (userFolder().getChildFile ("Warm.sv"), 37.5f);

    complete (loadButton(), warm);

    EXPECT_EQ (mix(), 37.5f);
    EXPECT_EQ (presets.getCurrentPreset(), warm.getFullPathName());
    EXPECT_EQ (nameShownAfterMessages(), "Warm");
    EXPECT_TRUE (alerts.alerts.empty());
}

TEST_F (PresetChooserTest, TheChosenFileIsSavedAndReplacedWithoutAQuestion)
{
    setValue (processor, "Mix", 62.5f);
    // The old text is not a preset at all, so finding the Mix element in this file afterwards
    // shows that its content was really replaced.
    const auto existing = writePresetFile (userFolder().getChildFile ("Old.sv"), "what was there before");

    for (const auto& file : { userFolder().getChildFile ("New.sv"), existing })
    {
        SCOPED_TRACE (file.getFileName());
        complete (saveButton(), file);

        EXPECT_TRUE (file.loadFileAsString().contains ("<PARAM id=\"Mix\" value=\"62.5\"/>"));
        EXPECT_EQ (presets.getCurrentPreset(), file.getFullPathName());
        EXPECT_EQ (nameShownAfterMessages(), file.getFileNameWithoutExtension());
    }
    EXPECT_TRUE (alerts.alerts.empty()) << "no request to confirm the replacement";
}

TEST_F (PresetChooserTest, SavingAFreshInstanceAtTheProposedFileMakesTheUserFolder)
{
    // Only the factory folder is installed.
    userFolder().deleteRecursively();
    mouse.press (saveButton());
    mouse.release();
    auto chooser = OpenFileChooser::theOnlyOne();
    ASSERT_TRUE (chooser.isOpen());
    const auto proposed = chooser.proposedFile();
    EXPECT_EQ (proposed, userFolder().getChildFile ("Default.sv"));

    chooser.choose (proposed);
    ASSERT_TRUE (chooser.waitUntilClosed());

    // The file can exist only if saving created the user folder deleted above.
    EXPECT_TRUE (proposed.existsAsFile());
    EXPECT_EQ (presets.getCurrentPreset(), proposed.getFullPathName());
}

TEST_F (PresetChooserTest, ClosingEitherChooserWithoutAChoiceChangesNothing)
{
    const auto mixBefore = mix();
    for (auto* button : { &saveButton(), &loadButton() })
    {
        // The empty braces become an empty juce::File, which makes complete cancel.
        complete (*button, {});
        expectNothingChanged (mixBefore);
    }
    EXPECT_TRUE (alerts.alerts.empty());
}

TEST_F (PresetChooserTest, APresetTheManagerRejectsChangesNothingButMayWarn)
{
    struct Case
    {
        const char* name;
        juce::String text;
        bool warned;
    };
    // Foreign is well-formed but names another product, and brings a warning. Damaged breaks off
    // inside an attribute, so it does not parse as XML, and is dropped silently.
    const Case cases[] = {
        { "Foreign", presetDocument ({ { "Mix", "87.5" } }, "Tarrowind", "product=\"Another\""), true },
        { "Damaged", "<Tarrowind product=\"Morvane v2\"><Parameters><PARAM id=\"Mix\" value=", false },
    };
    const auto mixBefore = mix();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Written to the factory folder, because expectNothingChanged requires the user folder to
        // be empty.
        const auto file = writePresetFile (factoryFolder().getChildFile (juce::String (c.name) + ".sv"), c.text);
        complete (loadButton(), file);

        // Stops here on a wrong count, since front() below needs a recorded alert.
        ASSERT_EQ (alerts.alerts.size(), c.warned ? 1u : 0u);
        if (c.warned)
        {
            EXPECT_TRUE (alerts.alerts.front().message.contains (juce::String ("\"") + c.name + "\""));
        }
        alerts.closeAll();
        // Without this the warning from Foreign would still be counted in the Damaged round, where
        // 0 are expected.
        alerts.alerts.clear();
        expectNothingChanged (mixBefore);
    }
}

TEST_F (PresetChooserTest, ASecondRequestReplacesTheOpenChooser)
{
    // Placed in the factory folder so that the user folder stays empty for the final check.
    const auto warm = addPreset (factoryFolder().getChildFile ("Warm.sv"), 37.5f);
    bar->openSavePresetDialog();
    auto first = OpenFileChooser::theOnlyOne();

    bar->openLoadPresetDialog (false);

    EXPECT_FALSE (first.isOpen());
    auto second = OpenFileChooser::theOnlyOne();
    ASSERT_TRUE (second.isOpen());
    EXPECT_EQ (second.title(), "Load Preset");
    second.choose (warm);
    ASSERT_TRUE (second.waitUntilClosed());

    EXPECT_EQ (presets.getCurrentPreset(), warm.getFullPathName());
    // Gives a late completion of the save chooser its chance to run before the folder is
    // inspected.
    dispatchPendingMessages();
    EXPECT_EQ (userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "the save never ran";
}

TEST_F (PresetChooserTest, DestroyingTheBarWithAChooserOpenRunsNothingOnIt)
{
    const auto warm = addPreset (factoryFolder().getChildFile ("Warm.sv"), 37.5f);
    const auto mixBefore = mix();

    // Closed with a choice whose completion has not arrived yet.
    bar->openLoadPresetDialog (false);
    // Closes the dialog but leaves its completion pending, so the bar is destroyed between the
    // choice and its delivery.
    OpenFileChooser::theOnlyOne().closeWithChoice (warm);
    bar.reset();
    // Pending messages run now, with no bar left; a load that still ran would make Warm.sv
    // current.
    dispatchPendingMessages();

    EXPECT_EQ (presets.getCurrentPreset(), ProductConstants::defaultPresetPath);
    EXPECT_EQ (mix(), mixBefore);

    // Still open: it goes with the bar.
    bar = std::make_unique<tarrowind::PresetController> (host, presets, width);
    bar->openSavePresetDialog();
    auto chooser = OpenFileChooser::theOnlyOne();
    bar.reset();
    // Checked before messages are dispatched: destroying the bar has to close the dialog directly.
    EXPECT_FALSE (chooser.isOpen());
    dispatchPendingMessages();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}
