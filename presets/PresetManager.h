#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tarrowind
{
/** Keeps the current preset, steps through the preset files beside it, reads and
    writes preset files, and builds and applies the host's saved state.

    Message thread, except createStateXml and loadStateFromXml (host threads). The
    current preset path is copied and replaced only under its own lock; the parameter
    tree only through the parameter state's copyState and replaceState. Every change of
    the current preset is announced with a change message, delivered on the message
    thread. */
class PresetManager : public juce::ChangeBroadcaster
{
public:
    /** Works on the processor's parameter state, which must outlive it; the factory
        default preset is current. Touches no file and sends no message. */
    explicit PresetManager (juce::AudioProcessorValueTreeState& state);

    /** Listeners must have removed themselves before. */
    ~PresetManager() override;

    /** The "*.sv" files directly inside the current preset's folder, unsorted. */
    juce::Array<juce::File> getAllPresets() const;

    /** Makes path current exactly as given (no normalisation, no check that it exists)
        and announces it with a change message. Any thread. */
    void setCurrentPreset (const juce::String& path);

    /** The current preset path as it was stored. */
    juce::String getCurrentPreset() const;

    /** What the preset bar shows: the path's last part without its last extension. */
    juce::String getCurrentPresetName() const;

    /** The folder that holds the current preset. */
    juce::File getPresetFolder() const;

    /** Loads the preset after the current one in the folder's case-insensitive order
        (names equal without regard to case in their exact order), wrapping around; the
        factory default when the current one is not listed. */
    void loadNextPreset();

    /** As loadNextPreset, in the other direction. */
    void loadPreviousPreset();

    /** Opens the warning box for a preset file of a foreign format and returns at once. */
    void showPresetLoadError (const juce::String& presetName);

    /** Writes the parameters as a preset file, through a temporary file beside it; on
        success the file becomes current. A failed write changes nothing. */
    void savePreset (const juce::File& file);

    /** Reads a preset file: one that cannot be read is ignored, one of a foreign format
        raises the warning, one of ours replaces the parameters and becomes current. */
    void loadPreset (const juce::File& file);

    /** The saved state for the host: the current preset path and the parameter tree.
        Host threads. */
    juce::XmlElement createStateXml() const;

    /** Applies a saved state (or ignores null or a foreign root). Host threads. */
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
