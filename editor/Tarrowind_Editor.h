#pragma once

#include "editor/EditorScaler.h"
#include "editor/LayoutRow.h"
#include "editor/PresetController.h"
#include "editor/Tarrowind_Canvas.h"
#include "editor/Tarrowind_DotSwitch.h"
#include "editor/Tarrowind_Knob.h"
#include "editor/Tarrowind_Label.h"
#include "editor/Tarrowind_RatioKnob.h"
#include "editor/Tarrowind_ShapeButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class PluginSettings;
class TarrowindTemplateAudioProcessor;

namespace tarrowind
{
/** The whole visible interface, laid out once at the scaler's base size; the plug-in
    editor magnifies it as a whole, so nothing here depends on the scale. It draws
    nothing itself: the plug-in editor's background shows between the children.

    It shows either the Frequency controls or the tempo-fraction controls, following
    "Sync", keeps the host tempo in the tempo label from a 33 ms timer, and steps the
    window scale from its two corner buttons, remembering it in the per-user settings.
    Message thread.
*/
class Tarrowind_Editor : public juce::Component,
                         public juce::Button::Listener,
                         public juce::Timer
{
public:
    /** Builds the layout, shows the control set that matches "Sync" and starts the
        timer. The processor and the scaler outlive this component. */
    Tarrowind_Editor (TarrowindTemplateAudioProcessor& processor, EditorScaler& scaler);

    /** Stops the timer and stops listening to the corner buttons before the children go. */
    ~Tarrowind_Editor() override;

    /** The corner buttons, at the press: the top left one zooms out, the bottom right
        one zooms in. Any other button does nothing. */
    void buttonClicked (juce::Button* button) override;

    /** Writes the host tempo into the tempo label when it differs from the tempo last
        written ("120.00 BPM"); the label is kept up to date while it is hidden too. */
    void timerCallback() override;

    /** Hides the Frequency knob and its two labels, then shows the tempo-fraction knob,
        its "Rate" label and the tempo label, in this order. */
    void showSyncedRateControls();

    /** Hides the tempo-fraction knob, "Rate" and the tempo label, then shows the
        Frequency knob and its two labels, in this order. */
    void showFrequencyControls();

    /** The control set for a value of "Sync": the Frequency controls for 0, the
        tempo-fraction controls for any other value (not a number included). */
    void showControlsFor (float syncValue);

    /** One step down in scale (stopping at the minimum), then the resulting scale is
        stored under "EditorScale", also when it was already at the limit. */
    void zoomOut();

    /** One step up in scale (stopping at the maximum), then stored as by zoomOut. */
    void zoomIn();

private:
    using Rows = std::vector<LayoutRow>;

    /** Every child in the order it is added, each on top of the ones before it. */
    Rows layout();
    void addRows (Rows::const_iterator first, Rows::const_iterator last);
    void storeScale();

    juce::AudioProcessorValueTreeState& valueTreeState;
    PluginSettings& pluginSettings;
    TarrowindTemplateAudioProcessor& audioProcessor;
    float lastShownBpm = 0.0f;
    EditorScaler& scaler;

    // Declared in this order so that the preset bar's buttons, which its constructor
    // adds, lie below every child the layout adds; they go with presetController.
    Tarrowind_Canvas canvas;
    Tarrowind_ShapeButton zoomOutButton;
    Tarrowind_ShapeButton zoomInButton;
    juce::Label titleLabel;
    PresetController presetController;
    Tarrowind_Knob rangeKnob, feedbackKnob, frequencyKnob, stereoKnob, levelKnob, mixKnob;
    Tarrowind_RatioKnob ratioKnob;
    juce::Label rangeNameLabel, feedbackNameLabel, frequencyNameLabel, rateNameLabel, tempoLabel, syncNameLabel,
        stereoNameLabel, outputNameLabel, mixNameLabel;
    Tarrowind_Label rangeValueLabel, feedbackValueLabel, frequencyValueLabel, stereoValueLabel, levelValueLabel,
        mixValueLabel;
    Tarrowind_DotSwitch syncSwitch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarrowind_Editor)
};
} // namespace tarrowind
