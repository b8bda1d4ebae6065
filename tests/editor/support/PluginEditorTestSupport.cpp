#include "tests/editor/support/PluginEditorTestSupport.h"

#include "tests/support/UserSettingsFile.h"

#include <stdexcept>

namespace morvane::test
{
PluginEditorTest::PluginEditorTest() { userSettingsRoot().deleteRecursively(); }
PluginEditorTest::~PluginEditorTest() { userSettingsRoot().deleteRecursively(); }

std::unique_ptr<TarrowindTemplateAudioProcessorEditor> PluginEditorTest::openEditor()
{
    return openEditorOf (processor);
}

std::unique_ptr<TarrowindTemplateAudioProcessorEditor> PluginEditorTest::openEditorOf (TarrowindTemplateAudioProcessor& owner)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (owner.createEditorIfNeeded());
    if (dynamic_cast<TarrowindTemplateAudioProcessorEditor*> (editor.get()) == nullptr)
        throw std::logic_error ("createEditor made another kind of editor");

    return std::unique_ptr<TarrowindTemplateAudioProcessorEditor> (
        static_cast<TarrowindTemplateAudioProcessorEditor*> (editor.release()));
}

tarrowind::Tarrowind_Editor& PluginEditorTest::mainComponentOf (TarrowindTemplateAudioProcessorEditor& editor)
{
    if (auto* main = dynamic_cast<tarrowind::Tarrowind_Editor*> (editor.getChildComponent (0)))
        return *main;

    throw std::logic_error ("The editor holds no main component");
}

juce::Label& labelWithText (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == text)
            return *label;

    throw std::out_of_range ("No label reads " + text.toStdString());
}

bool showsSyncedRateControls (tarrowind::Tarrowind_Editor& mainComponent)
{
    const auto rateShown = labelWithText (mainComponent, "Rate").isVisible();
    EXPECT_NE (rateShown, labelWithText (mainComponent, "Frequency").isVisible())
        << "the Frequency and the tempo-fraction controls are shown or hidden together";
    return rateShown;
}
} // namespace morvane::test
