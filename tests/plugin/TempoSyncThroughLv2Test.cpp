// Through the built LV2, loaded with the framework's LV2 hosting: its wrapper hands
// the plug-in the host's sample and quarter-note positions as they are, negative
// ones included.

#include "tests/support/DownbeatMeasurement.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#if ! defined (MORVANE_BUILT_LV2_FOLDER) || ! defined (MORVANE_LV2_URI)
 #error "MORVANE_BUILT_LV2_FOLDER and MORVANE_LV2_URI must be set by the build"
#endif

namespace
{
namespace downbeat = morvane::test::downbeat;

/** A host playing at the session's tempo; the test moves it on block by block. */
class SongPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (downbeat::bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (timeInSamples);
        info.setPpqPosition (static_cast<double> (timeInSamples) / downbeat::samplesPerQuarter);
        return info;
    }

    juce::int64 timeInSamples = 0;
};

/** An instance of the built bundle, set for the sweep, or nullptr with the reason. */
std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (juce::LV2PluginFormat& format, juce::String& error)
{
    format.searchPathsForPlugins (juce::FileSearchPath (MORVANE_BUILT_LV2_FOLDER), false, false);

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, MORVANE_LV2_URI);
    if (found.isEmpty())
    {
        error = "no plug-in " MORVANE_LV2_URI " in " MORVANE_BUILT_LV2_FOLDER;
        return nullptr;
    }

    return format.createInstanceFromDescription (*found.getFirst(), downbeat::sampleRate, downbeat::blockSize, error);
}
} // namespace

TEST (TempoSyncThroughLv2, APreRollRunsIntoTheDownbeatAsAPlaybackStartedThere)
{
    // The sweep realigns once, at the start, and runs freely through the downbeat, so
    // its single-precision drift over the pre-roll counts (see the processor's test).
    juce::LV2PluginFormat format;
    const auto play = [&format] (const downbeat::Sweep& sweep, double startQuarter, const juce::AudioBuffer<float>& input)
    {
        juce::String error;
        const auto plugin = loadBuiltPlugin (format, error);
        if (plugin == nullptr)
            throw std::runtime_error (error.toStdString());

        juce::AudioProcessor::BusesLayout stereo;
        stereo.inputBuses.add (juce::AudioChannelSet::stereo());
        stereo.outputBuses.add (juce::AudioChannelSet::stereo());
        plugin->setBusesLayout (stereo);

        for (const auto& [name, value] : downbeat::hostSettings (sweep))
            for (auto* parameter : plugin->getParameters())
                if (parameter->getName (64) == name)
                    parameter->setValueNotifyingHost (value);

        SongPlayHead playHead;
        playHead.timeInSamples = juce::roundToInt (startQuarter * downbeat::samplesPerQuarter);
        plugin->setPlayHead (&playHead);
        plugin->prepareToPlay (downbeat::sampleRate, downbeat::blockSize);

        auto output = input;
        juce::MidiBuffer noMidi;
        for (int offset = 0; offset < output.getNumSamples(); offset += downbeat::blockSize)
        {
            const auto n = juce::jmin (downbeat::blockSize, output.getNumSamples() - offset);
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, offset, n);
            plugin->processBlock (block, noMidi);
            playHead.timeInSamples += n;
        }

        plugin->releaseResources();
        return output;
    };

    downbeat::expectEveryPreRollToRunIntoTheDownbeat (play, 2.0e-2f);
}
