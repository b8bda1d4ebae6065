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
/** Closes an editor as a host does: the processor is told before the editor goes. */
struct EditorCloser
{
    void operator() (TarrowindTemplateAudioProcessorEditor* editor) const;
};

/** An editor a test opened; it closes through the host's path when it goes. */
using OpenEditor = std::unique_ptr<TarrowindTemplateAudioProcessorEditor, EditorCloser>;

/** A processor without a settings file, whose editors the test opens the way a host
    does, through createEditorIfNeeded. */
class PluginEditorTest : public EditorTest
{
protected:
    PluginEditorTest();
    ~PluginEditorTest() override;

    /** A new editor of the fixture's processor; the test owns it. */
    OpenEditor openEditor();

    /** The same for any processor. */
    static OpenEditor openEditorOf (TarrowindTemplateAudioProcessor& owner);

    /** The main component the editor holds as its only child. */
    static tarrowind::Tarrowind_Editor& mainComponentOf (TarrowindTemplateAudioProcessorEditor& editor);
};

/** The child of parent that is a juce::Label showing this text.
    @throws std::out_of_range when there is none */
juce::Label& labelWithText (juce::Component& parent, const juce::String& text);

/** The corner button of the main component with this icon
    (Tarrowind_ShapeButton::topLeftCorner zooms out, bottomRightCorner zooms in).
    @throws std::out_of_range when there is none */
tarrowind::Tarrowind_ShapeButton& cornerButtonOf (tarrowind::Tarrowind_Editor& mainComponent, int icon);

/** The two sets of controls that share the Frequency place of the knob row, as the main
    component holds them. */
struct SharedPlaceControls
{
    juce::Component& frequencyKnob;
    juce::Component& frequencyNameLabel;
    juce::Component& frequencyValueLabel;
    juce::Component& ratioKnob;
    juce::Component& rateNameLabel;
    juce::Component& tempoLabel;

    /** Each set in the order its show operation shows it. */
    std::vector<juce::Component*> frequencySet() const { return { &frequencyKnob, &frequencyNameLabel, &frequencyValueLabel }; }
    std::vector<juce::Component*> syncedRateSet() const { return { &ratioKnob, &rateNameLabel, &tempoLabel }; }
};

/** The controls in the Frequency place, found by their kind, place and name.
    @throws std::out_of_range when one is missing */
SharedPlaceControls sharedPlaceControlsOf (tarrowind::Tarrowind_Editor& mainComponent);

/** Whether the main component shows the tempo-fraction controls and not the Frequency
    controls; false for the opposite, and a test failure when the sets are mixed. */
bool showsSyncedRateControls (tarrowind::Tarrowind_Editor& mainComponent);

/** Checks that every child of the main component shows what the same child of a main
    component made now shows (it takes the parameters' current values when it is made):
    the same control set, the same texts and the same drawing. Runs the message loop
    until both tempo labels have been written. */
void expectSameAsAFreshMainComponent (TarrowindTemplateAudioProcessor& processor, tarrowind::Tarrowind_Editor& main);
} // namespace morvane::test
