#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tarrowind
{
/** Keeps the current preset, steps through the preset files beside it, reads and
    writes preset files, and builds and applies the host's saved state.
    Message thread, except createStateXml and loadStateFromXml (host threads). */
class PresetManager : public juce::ChangeBroadcaster
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& state);
    ~PresetManager() override;

    juce::Array<juce::File> getAllPresets() const;

    /** Makes path current exactly as given and announces it with a change message. */
    void setCurrentPreset (const juce::String& path);
    juce::String getCurrentPreset() const;
    juce::String getCurrentPresetName() const;
    juce::File getPresetFolder() const;

    void loadNextPreset();
    void loadPreviousPreset();

    void showPresetLoadError (const juce::String& presetName);

    void savePreset (const juce::File& file);
    void loadPreset (const juce::File& file);

    juce::XmlElement createStateXml() const;
    void loadStateFromXml (const juce::XmlElement* xml);

private:
    /** Loads the preset step places away from the current one, wrapping around. */
    void stepPreset (int step);

    juce::AudioProcessorValueTreeState* valueTreeState;
    juce::String currentPresetPath;
    juce::CriticalSection currentPresetLock;

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
} // namespace tarrowind
