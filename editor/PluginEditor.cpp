/*
 * Shows the main component in the host's window, magnified by one transform while its own layout
 * stays at the base size. The constructor lays that component out, applies the stored scale and
 * then starts following the sync parameter. A change reported on the message thread switches the
 * controls directly, while one from another thread goes through a deferred call that reads the
 * parameter afresh.
 */
#include "editor/PluginEditor.h"

#include "editor/EditorLook.h"
#include "engine/ParameterIDs.h"
#include "engine/PluginProcessor.h"

TarrowindTemplateAudioProcessorEditor::TarrowindTemplateAudioProcessorEditor (TarrowindTemplateAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      audioProcessor (owner),
      scaler { this },
      mainComponent (owner, scaler)
{
    mainComponent.setBounds (0, 0, scaler.baseWidth, scaler.baseHeight);
    addAndMakeVisible (mainComponent);

    const auto storedScale = audioProcessor.getSettings().getValue (editorScaleSettingKey, EditorScaler::defaultScale);
    scaler.setScale (static_cast<float> (storedScale));

    // Registered last, so that a notification from another thread finds the main component already
    // laid out.
    audioProcessor.getValueTreeState().addParameterListener (ParameterIDs::sync, this);
}

TarrowindTemplateAudioProcessorEditor::~TarrowindTemplateAudioProcessorEditor()
{
    // First, so that no notification starts on a partly destroyed editor.
    audioProcessor.getValueTreeState().removeParameterListener (ParameterIDs::sync, this);
}

void TarrowindTemplateAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (tarrowind::backgroundColour);
}

void TarrowindTemplateAudioProcessorEditor::resized()
{
    mainComponent.setTransform (juce::AffineTransform::scale (scaler.scale));
}

void TarrowindTemplateAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != ParameterIDs::sync)
        return;

    // showControlsFor only tests for zero, so the value passed here and the normalised one read by
    // the deferred path give the same choice as long as off is zero in both.
    if (juce::MessageManager::existsAndIsCurrentThread())
        mainComponent.showControlsFor (newValue);
    else
        deferredSyncSwitch.request();
}

void TarrowindTemplateAudioProcessorEditor::showControlsForCurrentSync()
{
    // The value at the time the switch runs, so the controls end up matching the
    // parameter however notifications from several threads interleave.
    mainComponent.showControlsFor (audioProcessor.getValueTreeState().getParameter (ParameterIDs::sync)->getValue());
}
