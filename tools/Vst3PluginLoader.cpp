/*
 * Checks that the bundle exists, scans it for plug-in descriptions and creates an instance from
 * the first one. Each step that fails returns nullptr with its own message; on success
 * errorMessage is left untouched.
 */
#include "tools/Vst3PluginLoader.h"

namespace morvane
{
std::unique_ptr<juce::AudioPluginInstance> loadVst3Plugin (const juce::File& bundle,
                                                           double sampleRate,
                                                           int blockSize,
                                                           juce::String& errorMessage)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! bundle.exists())
    {
        errorMessage = "No VST3 bundle at " + bundle.getFullPathName();
        return nullptr;
    }

    juce::AudioPluginFormatManager formats;
    // The manager takes ownership of the format. It is the only one added, so index 0 below refers
    // to it.
    formats.addFormat (new juce::VST3PluginFormat());

    juce::OwnedArray<juce::PluginDescription> found;
    formats.getFormat (0)->findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        errorMessage = "No VST3 plug-in found in " + bundle.getFullPathName();
        return nullptr;
    }

    juce::String reason;
    auto instance = formats.createPluginInstance (*found.getFirst(), sampleRate, blockSize, reason);

    if (instance == nullptr)
        errorMessage = "Could not create the plug-in in " + bundle.getFullPathName() + ": " + reason;

    return instance;
}
} // namespace morvane
