#include "editor/Tarrowind_Editor.h"

#include "editor/EditorLook.h"
#include "engine/ParameterIDs.h"
#include "engine/PluginProcessor.h"
#include "engine/ProductConstants.h"

#include <algorithm>

namespace tarrowind
{
namespace
{
constexpr int tempoTimerIntervalMs = 33;
constexpr int tempoDecimals = 2;
} // namespace

Tarrowind_Editor::Tarrowind_Editor (TarrowindTemplateAudioProcessor& processor, EditorScaler& editorScaler)
    : valueTreeState (processor.getValueTreeState()),
      pluginSettings (processor.getSettings()),
      audioProcessor (processor),
      scaler (editorScaler)
{
    const auto rows = layout();

    // The control set is chosen once the rows up to the switch's label are in place,
    // before the rest of the row.
    const auto afterSyncName = std::find_if (rows.begin(), rows.end(),
                                             [this] (const LayoutRow& row) { return &row.child == &syncNameLabel; })
                               + 1;
    addRows (rows.begin(), afterSyncName);
    showControlsFor (valueTreeState.getParameter (ParameterIDs::sync)->getValue());
    addRows (afterSyncName, rows.end());

    startTimer (tempoTimerIntervalMs);
}

Tarrowind_Editor::~Tarrowind_Editor()
{
    stopTimer();
}

Tarrowind_Editor::Rows Tarrowind_Editor::layout()
{
    using Start = LayoutRow::Start;
    const auto text = juce::Label::textColourId;
    const auto centred = juce::Justification::centred;

    return {
        { titleLabel, { 15, 15, 150, 20 }, { { text, juce::Colours::grey } },
          titleFont(), "Morvane " + ProductConstants::productVersion, juce::Justification::left, Start::visible },
        { rangeNameLabel, { 28, 273, 62, 20 }, { { text, blueGroupColour } }, labelFont(), "Range", centred, Start::visible },
        { feedbackNameLabel, { 96, 273, 62, 20 }, { { text, blueGroupColour } }, labelFont(), "Feedback", centred, Start::visible },
        { frequencyNameLabel, { 164, 273, 62, 20 }, { { text, yellowGroupColour } }, labelFont(), "Frequency", centred, Start::visible },
        { rateNameLabel, { 164, 273, 62, 20 }, { { text, yellowGroupColour } }, labelFont(), "Rate", centred, Start::hidden },
        { tempoLabel, { 164, 287, 62, 20 }, { { text, yellowGroupColour } }, valueFont(), {}, centred, Start::hidden },
        { syncNameLabel, { 220, 273, 62, 20 }, { { text, yellowGroupColour } }, labelFont(), "Sync", centred, Start::visible },
        { stereoNameLabel, { 276, 273, 62, 20 }, { { text, yellowGroupColour } }, labelFont(), "Stereo", centred, Start::visible },
        { outputNameLabel, { 344, 273, 62, 20 }, { { text, redGroupColour } }, labelFont(), "Output", centred, Start::visible },
        { mixNameLabel, { 412, 273, 62, 20 }, { { text, redGroupColour } }, labelFont(), "Mix", centred, Start::visible },
    };
}

void Tarrowind_Editor::addRows (Rows::const_iterator first, Rows::const_iterator last)
{
    for (auto row = first; row != last; ++row)
        row->addTo (*this);
}

void Tarrowind_Editor::timerCallback()
{
    const float bpm = audioProcessor.hostBpm.load();

    // An exact comparison: any change of the float rewrites the text, and a tempo that
    // is not a number never counts as shown.
    if (bpm == lastShownBpm)
        return;

    lastShownBpm = bpm;
    tempoLabel.setText (juce::String (static_cast<double> (bpm), tempoDecimals) + " BPM", juce::dontSendNotification);
}

void Tarrowind_Editor::showSyncedRateControls()
{
    frequencyNameLabel.setVisible (false);
    rateNameLabel.setVisible (true);
    tempoLabel.setVisible (true);
}

void Tarrowind_Editor::showFrequencyControls()
{
    rateNameLabel.setVisible (false);
    tempoLabel.setVisible (false);
    frequencyNameLabel.setVisible (true);
}

void Tarrowind_Editor::showControlsFor (float syncValue)
{
    if (syncValue == 0.0f)
        showFrequencyControls();
    else
        showSyncedRateControls();
}

void Tarrowind_Editor::zoomOut()
{
    scaler.setScale (scaler.scale - scaler.step);
    storeScale();
}

void Tarrowind_Editor::zoomIn()
{
    scaler.setScale (scaler.step + scaler.scale);
    storeScale();
}

void Tarrowind_Editor::storeScale()
{
    pluginSettings.setValue (editorScaleSettingKey, static_cast<double> (scaler.scale));
}
} // namespace tarrowind
