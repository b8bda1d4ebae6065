/*
 * Builds the editor's controls from a table of rows and keeps the parts that change at run time up
 * to date. The table gives each child its bounds, colours and starting visibility. The frequency
 * controls and the synced rate controls share one place, and the sync value decides which set is
 * visible. A timer polls the host tempo for the tempo text, and the two corner buttons change the
 * scale and store it for the next window.
 */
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
// About 30 polls a second.
constexpr int tempoTimerIntervalMs = 33;
constexpr int tempoDecimals = 2;
constexpr int cornerButtonSize = 20;
} // namespace

// The preset controller puts its buttons on this component while the members are still being
// initialised, so they become children before any row of the layout is added.
Tarrowind_Editor::Tarrowind_Editor (TarrowindTemplateAudioProcessor& processor, EditorScaler& editorScaler)
    : valueTreeState (processor.getValueTreeState()),
      pluginSettings (processor.getSettings()),
      audioProcessor (processor),
      scaler (editorScaler),
      canvas (valueTreeState, ParameterIDs::range, ParameterIDs::frequency, ParameterIDs::rateNumerator,
              ParameterIDs::rateDenominator, ParameterIDs::sync),
      presetController (*this, processor.getPresetManager(), scaler.baseWidth),
      rangeKnob (valueTreeState, ParameterIDs::range),
      feedbackKnob (valueTreeState, ParameterIDs::feedback),
      frequencyKnob (valueTreeState, ParameterIDs::frequency),
      stereoKnob (valueTreeState, ParameterIDs::stereo),
      levelKnob (valueTreeState, ParameterIDs::level),
      mixKnob (valueTreeState, ParameterIDs::mix),
      ratioKnob (valueTreeState, ParameterIDs::rateNumerator, ParameterIDs::rateDenominator),
      rangeValueLabel (valueTreeState, ParameterIDs::range),
      feedbackValueLabel (valueTreeState, ParameterIDs::feedback),
      frequencyValueLabel (valueTreeState, ParameterIDs::frequency),
      stereoValueLabel (valueTreeState, ParameterIDs::stereo),
      levelValueLabel (valueTreeState, ParameterIDs::level),
      mixValueLabel (valueTreeState, ParameterIDs::mix),
      syncSwitch (valueTreeState, ParameterIDs::sync)
{
    zoomOutButton.addListener (this);
    zoomInButton.addListener (this);

    const auto rows = layout();

    // The control set is chosen once the rows up to the switch's label are in place,
    // before the rest of the row.
    const auto afterSyncName = std::find_if (rows.begin(), rows.end(),
                                             [this] (const LayoutRow& row) { return &row.child == &syncNameLabel; })
                               + 1;
    // The range ends after the sync label's own row, so layout() must keep a row for that label:
    // without one, the search would stop at the end and the step past it would be invalid. The six
    // controls that showControlsFor switches all have their rows in this first part, so adding the
    // second part cannot undo the choice.
    addRows (rows.begin(), afterSyncName);
    // This overrides the starting visibility in the table, which always shows the frequency set. A
    // session restored with sync on therefore opens with the rate controls.
    showControlsFor (valueTreeState.getParameter (ParameterIDs::sync)->getValue());
    addRows (afterSyncName, rows.end());

    startTimer (tempoTimerIntervalMs);
}

Tarrowind_Editor::~Tarrowind_Editor()
{
    // Undoes the constructor's steps in reverse order, with the timer first so that no further
    // tick reaches the tempo label.
    stopTimer();
    zoomInButton.removeListener (this);
    zoomOutButton.removeListener (this);
}

Tarrowind_Editor::Rows Tarrowind_Editor::layout()
{
    constexpr auto visible = LayoutRow::Start::visible;
    constexpr auto hidden = LayoutRow::Start::hidden;
    const auto text = juce::Label::textColourId;
    const auto centred = juce::Justification::centred;
    const auto grey = juce::Colours::grey;
    const auto gainsboro = juce::Colours::gainsboro;

    // The display spans the layout's width, and the zoom-in corner sits in its bottom
    // right corner.
    const auto width = scaler.baseWidth;
    const auto height = scaler.baseHeight;
    const auto size = cornerButtonSize;

    const std::vector<LayoutRow::ColourAssignment> cornerColours { { buttonUpColourId, grey },
                                                                   { buttonDownColourId, gainsboro } };
    const auto knobIn = [] (juce::Colour group)
    {
        return std::vector<LayoutRow::ColourAssignment> { { knobBodyColourId, group },
                                                          { knobPointerColourId, backgroundColour } };
    };
    // The returned function is kept in a row and runs after this lambda has returned. It refers to
    // the button itself, a member that outlives the rows, and holds its own copy of the icon
    // number.
    const auto shape = [] (Tarrowind_ShapeButton& button, int icon) { return [&button, icon] { button.setShape (icon); }; };
    // For the knobs of the parameters whose middle is their neutral value.
    const auto centreTick = [] (Tarrowind_Knob& knob) { return [&knob] { knob.setCentreTick(); }; };

    // All bounds are in unscaled base-size units, since the window magnifies the whole component.
    // Knobs are 62 wide and 68 apart, leaving gaps of 6: 28, 96 and 164, then 276, 344 and 412
    // beyond the switch. The switch, 22 wide at 240, and its label, 62 wide at 220, are both
    // centred on 251. The ratio knob, rate name and tempo repeat the bounds of the frequency knob,
    // name and value, so the two sets must not be visible together.
    return {
        { zoomOutButton, { 0, 0, size, size }, cornerColours, visible, shape (zoomOutButton, Tarrowind_ShapeButton::topLeftCorner) },
        { zoomInButton, { width - size, height - size, size, size }, cornerColours, visible,
          shape (zoomInButton, Tarrowind_ShapeButton::bottomRightCorner) },
        { titleLabel, { 15, 15, 150, 20 }, { { text, grey } },
          titleFont(), "Morvane " + ProductConstants::productVersion, juce::Justification::left, visible },
        { canvas, { 0, 70, width, 108 }, { { canvasWaveColourId, blueGroupColour } }, visible },
        { rangeKnob, { 28, 212, 62, 62 }, knobIn (blueGroupColour), visible },
        { rangeNameLabel, { 28, 273, 62, 20 }, { { text, blueGroupColour } }, labelFont(), "Range", centred, visible },
        { rangeValueLabel, { 28, 287, 62, 20 }, { { text, blueGroupColour } }, visible },
        { feedbackKnob, { 96, 212, 62, 62 }, knobIn (blueGroupColour), visible, centreTick (feedbackKnob) },
        { feedbackNameLabel, { 96, 273, 62, 20 }, { { text, blueGroupColour } }, labelFont(), "Feedback", centred, visible },
        { feedbackValueLabel, { 96, 287, 62, 20 }, { { text, blueGroupColour } }, visible },
        { frequencyKnob, { 164, 212, 62, 62 }, knobIn (yellowGroupColour), visible, centreTick (frequencyKnob) },
        { frequencyNameLabel, { 164, 273, 62, 20 }, { { text, yellowGroupColour } }, labelFont(), "Frequency", centred, visible },
        { frequencyValueLabel, { 164, 287, 62, 20 }, { { text, yellowGroupColour } }, visible },
        { ratioKnob, { 164, 212, 62, 62 }, { { knobBodyColourId, yellowGroupColour } }, hidden },
        { rateNameLabel, { 164, 273, 62, 20 }, { { text, yellowGroupColour } }, labelFont(), "Rate", centred, hidden },
        { tempoLabel, { 164, 287, 62, 20 }, { { text, yellowGroupColour } }, valueFont(), {}, centred, hidden },
        { syncSwitch, { 240, 232, 22, 22 }, { { switchDotColourId, yellowGroupColour } }, visible },
        { syncNameLabel, { 220, 273, 62, 20 }, { { text, yellowGroupColour } }, labelFont(), "Sync", centred, visible },
        { stereoKnob, { 276, 212, 62, 62 }, knobIn (yellowGroupColour), visible, centreTick (stereoKnob) },
        { stereoNameLabel, { 276, 273, 62, 20 }, { { text, yellowGroupColour } }, labelFont(), "Stereo", centred, visible },
        { stereoValueLabel, { 276, 287, 62, 20 }, { { text, yellowGroupColour } }, visible },
        { levelKnob, { 344, 212, 62, 62 }, knobIn (redGroupColour), visible },
        { outputNameLabel, { 344, 273, 62, 20 }, { { text, redGroupColour } }, labelFont(), "Output", centred, visible },
        { levelValueLabel, { 344, 287, 62, 20 }, { { text, redGroupColour } }, visible },
        { mixKnob, { 412, 212, 62, 62 }, knobIn (redGroupColour), visible },
        { mixNameLabel, { 412, 273, 62, 20 }, { { text, redGroupColour } }, labelFont(), "Mix", centred, visible },
        { mixValueLabel, { 412, 287, 62, 20 }, { { text, redGroupColour } }, visible },
    };
}

void Tarrowind_Editor::addRows (Rows::const_iterator first, Rows::const_iterator last)
{
    for (auto row = first; row != last; ++row)
        row->addTo (*this);
}

void Tarrowind_Editor::timerCallback()
{
    // Read once into a local, so that the comparison, the remembered value and the text agree even
    // if the tempo changes meanwhile.
    const float bpm = audioProcessor.hostBpm.load();

    // An exact comparison: any change of the float rewrites the text, and a tempo that
    // is not a number never counts as shown.
    if (bpm == lastShownBpm)
        return;

    lastShownBpm = bpm;
    // A tempo of 128 reads "128.00 BPM". A change too small for two decimals, such as 120.001 to
    // 120.002, writes the same text again.
    tempoLabel.setText (juce::String (static_cast<double> (bpm), tempoDecimals) + " BPM", juce::dontSendNotification);
}

void Tarrowind_Editor::buttonClicked (juce::Button* button)
{
    if (button == &zoomOutButton)
        zoomOut();
    else if (button == &zoomInButton)
        zoomIn();
}

void Tarrowind_Editor::showSyncedRateControls()
{
    // This set and the one in showFrequencyControls must name the same six children with opposite
    // flags. A child missing from either would stay visible on top of the other set.
    frequencyKnob.setVisible (false);
    frequencyNameLabel.setVisible (false);
    frequencyValueLabel.setVisible (false);
    ratioKnob.setVisible (true);
    rateNameLabel.setVisible (true);
    tempoLabel.setVisible (true);
}

void Tarrowind_Editor::showFrequencyControls()
{
    ratioKnob.setVisible (false);
    rateNameLabel.setVisible (false);
    tempoLabel.setVisible (false);
    frequencyKnob.setVisible (true);
    frequencyNameLabel.setVisible (true);
    frequencyValueLabel.setVisible (true);
}

void Tarrowind_Editor::showControlsFor (float syncValue)
{
    // Only zero selects the frequency set, so a plain or a normalised value will do. Repeating a
    // call with the same value changes nothing, which lets the constructor and later sync
    // notifications all come through here.
    if (syncValue == 0.0f)
        showFrequencyControls();
    else
        showSyncedRateControls();
}

void Tarrowind_Editor::zoomOut()
{
    // The scale is set first and stored second: storeScale reads it back from the scaler, so the
    // setting holds the scale in effect and not merely the one requested.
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
    // The window's constructor reads this same key when it next opens and falls back to the
    // default scale if nothing has been stored.
    pluginSettings.setValue (editorScaleSettingKey, static_cast<double> (scaler.scale));
}
} // namespace tarrowind
