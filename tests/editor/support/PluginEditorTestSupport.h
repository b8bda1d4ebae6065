#pragma once

#include "editor/PluginEditor.h"
#include "tests/editor/support/EditorTestSupport.h"

#include <memory>
#include <ostream>

namespace juce
{
/** Bounds and sizes in failure messages as x, y, width and height. */
inline void PrintTo (const Rectangle<int>& r, std::ostream* out) { *out << r.toString(); }
} // namespace juce

namespace morvane::test
{
/** A processor without a settings file, whose editors the test opens the way a host
    does, through createEditorIfNeeded. */
class PluginEditorTest : public EditorTest
{
protected:
    PluginEditorTest();
    ~PluginEditorTest() override;

    /** A new editor of the fixture's processor; the test owns it. */
    std::unique_ptr<TarrowindTemplateAudioProcessorEditor> openEditor();

    /** The same for any processor. */
    static std::unique_ptr<TarrowindTemplateAudioProcessorEditor> openEditorOf (TarrowindTemplateAudioProcessor& owner);

    /** The main component the editor holds as its only child. */
    static tarrowind::Tarrowind_Editor& mainComponentOf (TarrowindTemplateAudioProcessorEditor& editor);
};

/** The child of parent that is a juce::Label showing this text.
    @throws std::out_of_range when there is none */
juce::Label& labelWithText (juce::Component& parent, const juce::String& text);

/** Whether the main component shows the tempo-fraction controls and not the Frequency
    controls; false for the opposite, and a test failure when the two are mixed. */
bool showsSyncedRateControls (tarrowind::Tarrowind_Editor& mainComponent);
} // namespace morvane::test
