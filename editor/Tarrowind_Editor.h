#pragma once

#include "editor/EditorScaler.h"
#include "editor/LayoutRow.h"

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
    window scale, remembering it in the per-user settings. Message thread.
*/
class Tarrowind_Editor : public juce::Component, public juce::Timer
{
public:
    /** Builds the layout, shows the control set that matches "Sync" and starts the
        timer. The processor and the scaler outlive this component. */
    Tarrowind_Editor (TarrowindTemplateAudioProcessor& processor, EditorScaler& scaler);
    ~Tarrowind_Editor() override;

    /** Writes the host tempo into the tempo label when it differs from the tempo last
        written ("120.00 BPM"); the label is kept up to date while it is hidden too. */
    void timerCallback() override;

    /** Hides the Frequency controls, then shows the tempo-fraction controls. */
    void showSyncedRateControls();

    /** Hides the tempo-fraction controls, then shows the Frequency controls. */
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

    juce::Label titleLabel;
    juce::Label rangeNameLabel, feedbackNameLabel, frequencyNameLabel, rateNameLabel, tempoLabel, syncNameLabel,
        stereoNameLabel, outputNameLabel, mixNameLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarrowind_Editor)
};
} // namespace tarrowind
