#pragma once

#include "editor/DeferredCall.h"
#include "editor/EditorScaler.h"
#include "editor/Tarrowind_Editor.h"

#include <juce_audio_processors/juce_audio_processors.h>

class TarrowindTemplateAudioProcessor;

/** The window content the host shows for one plug-in instance.

    It paints the background and holds the main component, which is laid out at the
    base size and magnified here as a whole. The window opens at the scale stored in the
    per-user settings and is never sized any other way than through its scaler. It also
    follows "Sync", switching the main component's control sets on the message thread
    whichever thread changed the parameter. Message thread.
*/
class TarrowindTemplateAudioProcessorEditor : public juce::AudioProcessorEditor,
                                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** Builds the interface at the stored scale. The processor outlives the editor. */
    explicit TarrowindTemplateAudioProcessorEditor (TarrowindTemplateAudioProcessor& owner);
    ~TarrowindTemplateAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

    /** Magnifies the main component by the current scale about the origin. */
    void resized() override;

    /** Called on whichever thread changed a parameter. For "Sync" the control sets are
        switched: at once on the message thread, otherwise later on it, by the value
        "Sync" has then. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

private:
    void showControlsForCurrentSync();

    TarrowindTemplateAudioProcessor& audioProcessor;
    EditorScaler scaler;
    tarrowind::Tarrowind_Editor mainComponent;
    /** Carries a "Sync" change from another thread to the message thread without posting
        a message there, which the audio thread must not do. Several changes before it
        runs give one switch; one still pending when the editor goes is dropped with it.
        Last, so that it stops before the main component goes. */
    tarrowind::DeferredCall deferredSyncSwitch { [this] { showControlsForCurrentSync(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarrowindTemplateAudioProcessorEditor)
};
