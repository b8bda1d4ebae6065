/*
 * Checks the preset manager's idea of the current preset: its path at the start, the name derived
 * from it, the change messages it sends and the warning for an unusable file. Setting the current
 * preset merely records a path, so these tests can use paths with no file behind them. Listeners
 * are told later, on the message thread, which is why counts are compared before and after pending
 * messages are dispatched.
 */
#include "PresetTestSupport.h"

namespace morvane::test
{
TEST_F (PresetTreeTest, AFreshInstanceHasTheFactoryDefaultAsItWasBuilt)
{
    EXPECT_EQ (presets.getCurrentPreset(), ProductConstants::defaultPresetPath);
    EXPECT_FALSE (presets.getCurrentPreset().containsChar ('\\'));
    EXPECT_EQ (presets.getCurrentPresetName(), "Default");
    EXPECT_EQ (presets.getPresetFolder(), factoryFolder());
}

TEST_F (PresetTreeTest, TheNameIsTheLastPathPartWithoutItsLastExtension)
{
    // Only the last extension goes, and a dot in a folder name does not count. A name that is
    // nothing but an extension is kept whole, and an empty path gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        { "/Presets/My.Preset.sv", "My.Preset" },
        { "/Presets/Plain", "Plain" },
        { "/Some.Folder/Plain", "Plain" },
        { "/Presets/.sv", ".sv" },
        { "", "" },
    };

    for (const auto& [path, name] : cases)
    {
        presets.setCurrentPreset (path);
        EXPECT_EQ (presets.getCurrentPreset(), path);
        EXPECT_EQ (presets.getCurrentPresetName(), name) << path;
    }
}

TEST_F (PresetTreeTest, ChangesBeforeTheMessageThreadRunsComeAsOneMessage)
{
    ChangeCounter listener (presets);

    presets.setCurrentPreset ("/Presets/A.sv");
    presets.setCurrentPreset ("/Presets/B.sv");
    EXPECT_EQ (listener.count, 0) << "the message is delivered later, on the message thread";

    dispatchPendingMessages();
    EXPECT_EQ (listener.count, 1);
    EXPECT_EQ (presets.getCurrentPresetName(), "B");

    // The first message has been delivered by now, so a further change needs a new one and the
    // count goes from 1 to 2.
    presets.setCurrentPreset ("/Presets/C.sv");
    dispatchPendingMessages();
    EXPECT_EQ (listener.count, 2);
}

TEST_F (PresetTreeTest, WithoutAListenerNoMessageIsPosted)
{
    presets.setCurrentPreset ("/Presets/A.sv");

    // A message that had been posted would reach a listener added before delivery.
    ChangeCounter lateListener (presets);
    dispatchPendingMessages();
    EXPECT_EQ (lateListener.count, 0);
}

TEST_F (PresetTreeTest, TheWarningIsAnAsynchronousBoxWithOneOkButton)
{
    AlertRecorder alerts;
    ChangeCounter listener (presets);

    presets.showPresetLoadError ("Old");

    // Has to be an ASSERT: front() on an empty list is undefined, so the test must stop here if no
    // box was recorded.
    ASSERT_EQ (alerts.alerts.size(), 1u);
    const auto& alert = alerts.alerts.front();
    EXPECT_EQ (alert.title, "Tarrowind Morvane v2");
    EXPECT_EQ (alert.message, "Unable to read data from preset \"Old\": incompatible format. "
                              "Please remove this file from the preset folder.");
    EXPECT_EQ (alert.buttons, juce::StringArray ("OK"));
    EXPECT_EQ (alert.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (alert.associatedComponent, nullptr);
    EXPECT_EQ (AlertRecorder::openAlertCount(), 1) << "the call returns while the box stays open";

    alerts.closeAll();
    EXPECT_EQ (listener.count, 0);
    EXPECT_EQ (presets.getCurrentPreset(), ProductConstants::defaultPresetPath);
}

TEST_F (PresetTreeTest, AForeignFileIsNamedInTheWarningWithoutItsExtension)
{
    AlertRecorder alerts;
    // Root and tree are right and only the product differs, so it is the product check that raises
    // the warning.
    const auto file = writePresetFile (factoryFolder().getChildFile ("Old.sv"),
                                       presetDocument ({ { "Mix", "10" } }, "Tarrowind", "product=\"Morvane v1\""));

    presets.loadPreset (file);

    ASSERT_EQ (alerts.alerts.size(), 1u);
    EXPECT_TRUE (alerts.alerts.front().message.contains ("preset \"Old\":"));
}
} // namespace morvane::test
