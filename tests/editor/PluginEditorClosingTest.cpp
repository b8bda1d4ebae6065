// The whole plug-in editor closed with a preset chooser open, or with the chooser's
// choice still on its way: nothing runs on the closed editor, and nothing is loaded or
// saved.

#include "tests/editor/support/OpenFileChooser.h"
#include "tests/editor/support/PluginEditorTestSupport.h"
#include "tests/presets/PresetTestSupport.h"

using namespace morvane::test;

namespace
{
class PluginEditorClosingTest : public PluginEditorTest
{
protected:
    PluginEditorClosingTest()
    {
        presetRootFolder().deleteRecursively();
        writePresetFile (warm, presetDocument ({ { "Mix", "37.5" } }));
    }

    ~PluginEditorClosingTest() override { presetRootFolder().deleteRecursively(); }

    /** Opens an editor and its load or save chooser through the preset bar's button. */
    OpenEditor openEditorWithChooser (int presetBarButton)
    {
        auto editor = openEditor();
        dynamic_cast<juce::Button&> (*mainComponentOf (*editor).getChildComponent (presetBarButton)).triggerClick();
        runMessageLoopUntil ([] { return ! OpenFileChooser::all().empty(); });
        return editor;
    }

    static constexpr int loadButton = 3;
    static constexpr int saveButton = 4;
    const juce::File warm = factoryFolder().getChildFile ("Warm.sv");
    const juce::File userFolder = presetRootFolder().getChildFile ("User");
};
} // namespace

TEST_F (PluginEditorClosingTest, ClosingWithTheLoadChoiceOnItsWayLoadsNothing)
{
    const auto mixBefore = valueOf (processor, "Mix");
    auto editor = openEditorWithChooser (loadButton);
    auto chooser = OpenFileChooser::theOnlyOne();
    ASSERT_TRUE (chooser.isOpen());
    ASSERT_EQ (chooser.title(), "Load Preset");

    ASSERT_TRUE (chooser.accepts (warm));
    chooser.closeWithChoice (warm);
    editor.reset();
    dispatchPendingMessages();

    EXPECT_EQ (processor.getPresetManager().getCurrentPreset(), ProductConstants::defaultPresetPath);
    EXPECT_EQ (valueOf (processor, "Mix"), mixBefore);
}

TEST_F (PluginEditorClosingTest, AnOpenChooserGoesWithTheEditorAndSavesNothing)
{
    auto editor = openEditorWithChooser (saveButton);
    auto chooser = OpenFileChooser::theOnlyOne();
    ASSERT_TRUE (chooser.isOpen());
    ASSERT_EQ (chooser.title(), "Save Preset");

    editor.reset();
    EXPECT_FALSE (chooser.isOpen());
    dispatchPendingMessages();

    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_FALSE (userFolder.exists());

    // The next editor's bar works as before.
    editor = openEditorWithChooser (loadButton);
    auto next = OpenFileChooser::theOnlyOne();
    ASSERT_TRUE (next.isOpen());
    next.choose (warm);
    ASSERT_TRUE (next.waitUntilClosed());
    EXPECT_EQ (processor.getPresetManager().getCurrentPreset(), warm.getFullPathName());
}
