#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace morvane
{
/** Loads the plug-in in a VST3 bundle through JUCE's own VST3 hosting, the way a DAW
    scans a bundle and opens the first plug-in it finds in it.

    Call it on the message thread (the thread that made the juce::ScopedJuceInitialiser_GUI).
    The returned instance must be destroyed before that initialiser goes, because the
    framework unloads the bundle's library at shutdown.

    @param bundle         the .vst3 bundle folder
    @param sampleRate     the rate the instance is created for
    @param blockSize      the largest block the instance is created for
    @param errorMessage   set to the reason when nothing could be loaded
    @returns the instance, or nullptr when the bundle is missing, holds no plug-in
             or the plug-in could not be created
*/
std::unique_ptr<juce::AudioPluginInstance> loadVst3Plugin (const juce::File& bundle,
                                                           double sampleRate,
                                                           int blockSize,
                                                           juce::String& errorMessage);
} // namespace morvane
