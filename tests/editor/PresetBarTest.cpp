// The preset bar's buttons, its name and what presses on them do. The choosers it opens
// are completed in PresetChooserTest.

#include "editor/EditorLook.h"
#include "tests/editor/PresetBarTestSupport.h"
#include "tests/editor/support/ImageInk.h"

#include <thread>

using namespace morvane::test;
using tarrowind::Tarrowind_ShapeButton;

namespace
{
const juce::Colour gainsboro { 0xffdcdcdcu };
const juce::Colour grey { 0xff808080u };
} // namespace

TEST_F (PresetBarTest, PlacesItsFiveButtonsOnTheHostFromTheWidth)
{
    struct Row
    {
        const char* name;
        juce::Rectangle<int> bounds; // for the base width of 498
        int icon;                    // -1: the name button
    };
    // The icon buttons keep fixed distances from the right edge: 498 - 111 = 387 for previous and
    // 498 - 34 = 464 for save. The name starts at 150 and ends 150 before the right edge, so it is
    // 498 - 300 = 198 wide.
    const Row rows[] = {
        { "name", { 150, 15, 198, 20 }, -1 },
        { "previous", { 387, 16, 20, 20 }, Tarrowind_ShapeButton::leftChevron },
        { "next", { 412, 16, 20, 20 }, Tarrowind_ShapeButton::rightChevron },
        { "load", { 437, 16, 20, 20 }, Tarrowind_ShapeButton::roundedBox },
        { "save", { 464, 16, 20, 20 }, Tarrowind_ShapeButton::plusSign },
    };

    ASSERT_EQ (host.getNumChildComponents(), 5) << "added in this order, the save button front-most";
    const auto snapshot = snapshotOf (host);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (rows[i].name);
        auto& button = *host.getChildComponent (i);
        EXPECT_EQ (button.getBounds(), rows[i].bounds);
        EXPECT_TRUE (button.isVisible());
        EXPECT_EQ (button.findColour (tarrowind::buttonUpColourId), gainsboro);
        EXPECT_EQ (button.findColour (tarrowind::buttonDownColourId), grey);
        // The name button is a Tarrowind_TextButton without an icon to compare, so it is kept out
        // of the cast, which throws on a wrong type.
        if (rows[i].icon >= 0)
        {
            EXPECT_EQ (dynamic_cast<Tarrowind_ShapeButton&> (button).getShape(), rows[i].icon);
        }
        EXPECT_TRUE (inkIs (snapshot.getClippedImage (rows[i].bounds), gainsboro, juce::String ("bar-") + rows[i].name));
    }
    EXPECT_EQ (nameButton().getDisplayText(), "Default");

    // Another width moves the name's right end and the icon buttons with it.
    juce::Component wider;
    // The same distances at width 600: the name is 600 - 300 = 300 wide, previous sits at 600 -
    // 111 = 489 and save at 600 - 34 = 566.
    const tarrowind::PresetController widerBar (wider, presets, 600);
    EXPECT_EQ (wider.getChildComponent (0)->getBounds(), juce::Rectangle<int> (150, 15, 300, 20));
    EXPECT_EQ (wider.getChildComponent (1)->getX(), 489);
    EXPECT_EQ (wider.getChildComponent (4)->getX(), 566);
}

TEST_F (PresetBarTest, TheNameChangesOnlyWithThePresetManagersChangeMessages)
{
    // The test writes no such file; the path alone gives the name. Only the last extension is
    // dropped, so the dot inside the name stays.
    presets.setCurrentPreset (userFolder().getChildFile ("Bright.Room.sv").getFullPathName());
    EXPECT_EQ (nameButton().getDisplayText(), "Default") << "not before the message arrives";
    EXPECT_EQ (nameShownAfterMessages(), "Bright.Room");

    // A saved state restored on a host thread announces its preset the same way.
    std::thread hostThread ([this] { presets.setCurrentPreset ("/Elsewhere/Factory/Restored.sv"); });
    hostThread.join();
    EXPECT_EQ (nameShownAfterMessages(), "Restored");

    // A save that fails sends no message, so the name stays.
    presets.savePreset (userFolder());
    // The save was given a folder as its target, which cannot be written as a preset file.
    EXPECT_EQ (nameShownAfterMessages(), "Restored");
}

TEST_F (PresetBarTest, PreviousAndNextStepAtThePress)
{
    // Each preset has its own Mix value, so the value read after a press shows which file was
    // really loaded, not just which path is current.
    addPreset (factoryFolder().getChildFile ("Default.sv"), 12.5f);
    const auto alpha = addPreset (factoryFolder().getChildFile ("alpha.sv"), 25.0f);
    const auto zeta = addPreset (factoryFolder().getChildFile ("Zeta.sv"), 37.5f);

    struct Step
    {
        tarrowind::Tarrowind_ShapeButton& button;
        juce::File loaded;
        float mix;
    };
    // The steps build on each other, starting from Default: next gives Zeta, next again alpha, and
    // previous returns to Zeta.
    const Step steps[] = { { nextButton(), zeta, 37.5f }, { nextButton(), alpha, 25.0f }, { previousButton(), zeta, 37.5f } };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.loaded.getFileName());
        mouse.press (step.button);
        // The preset is loaded within the press, but the shown name follows by message, which is
        // why it is checked later, after dispatching.
        EXPECT_EQ (presets.getCurrentPreset(), step.loaded.getFullPathName()) << "loaded before the release";
        EXPECT_EQ (mix(), step.mix);
        mouse.release();
        EXPECT_EQ (nameShownAfterMessages(), step.loaded.getFileNameWithoutExtension());
    }
    EXPECT_TRUE (OpenFileChooser::all().empty());
}

TEST_F (PresetBarTest, APressOnTheNameOpensTheLoadChooserOrRevealsTheFileByItsKeys)
{
    using Keys = juce::ModifierKeys;
    // The test never creates this file: the bar has to pass its path on without needing it to
    // exist.
    const auto current = factoryFolder().getChildFile ("Bright.sv");
    presets.setCurrentPreset (current.getFullPathName());

    enum Outcome { loadsAtCurrentPreset, loadsAtPresetFolder, revealsFile };
    struct Case
    {
        const char* what;
        int modifiers;
        Outcome outcome;
    };
    // Ctrl decides first, even together with alt; without it, alt opens the chooser at the preset
    // folder. Shift and the choice of mouse button make no difference.
    const Case cases[] = {
        { "left", Keys::leftButtonModifier, loadsAtCurrentPreset },
        { "right", Keys::rightButtonModifier, loadsAtCurrentPreset },
        { "middle", Keys::middleButtonModifier, loadsAtCurrentPreset },
        { "shift", Keys::leftButtonModifier | Keys::shiftModifier, loadsAtCurrentPreset },
        { "alt", Keys::leftButtonModifier | Keys::altModifier, loadsAtPresetFolder },
        { "alt, right", Keys::rightButtonModifier | Keys::altModifier, loadsAtPresetFolder },
        { "ctrl", Keys::leftButtonModifier | Keys::ctrlModifier, revealsFile },
        { "ctrl+alt", Keys::leftButtonModifier | Keys::ctrlModifier | Keys::altModifier, revealsFile },
        { "ctrl, right", Keys::rightButtonModifier | Keys::ctrlModifier, revealsFile },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        revealed.clear();
        mouse.press (nameButton(), Keys (c.modifiers));
        mouse.release();

        if (c.outcome == revealsFile)
        {
            EXPECT_EQ (revealed, juce::Array<juce::File> { current });
            EXPECT_TRUE (OpenFileChooser::all().empty());
            EXPECT_TRUE (alerts.alerts.empty()) << "a file that does not exist is revealed without a word";
            continue;
        }

        auto chooser = OpenFileChooser::theOnlyOne();
        ASSERT_TRUE (chooser.isOpen());
        EXPECT_EQ (chooser.title(), "Load Preset");
        EXPECT_EQ (chooser.proposedFile(), c.outcome == loadsAtCurrentPreset ? current : presetRootFolder());
        EXPECT_TRUE (revealed.isEmpty());
        // Each chooser has to be closed before the next case, which expects to find just its own
        // or none.
        chooser.cancel();
        ASSERT_TRUE (chooser.waitUntilClosed());
    }
}

TEST_F (PresetBarTest, TakesItsButtonsAlongAndStopsListeningWhenDestroyed)
{
    // The old bar has to go before its successor is made, or child 0 of the host would still be
    // the old name button and the fixture's getter would return it.
    bar.reset();
    EXPECT_EQ (host.getNumChildComponents(), 0);

    // The next window's bar on the same manager: the change message reaches it and no
    // longer the destroyed one.
    bar = std::make_unique<tarrowind::PresetController> (host, presets, width);
    // Delivery happens at the next dispatch, when a bar still registered after its destruction
    // would be called.
    presets.setCurrentPreset ("/Elsewhere/Later.sv");
    EXPECT_EQ (nameShownAfterMessages(), "Later");
}
