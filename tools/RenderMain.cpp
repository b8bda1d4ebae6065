// morvane_render: plays a short test signal through an installed VST3 of the plug-in,
// with the plug-in's default state, and writes the result as a 24-bit WAV file.
//
//   morvane_render [bundle] [output.wav]
//
// The bundle defaults to this user's ~/.vst3/TarrowindMorvane2.vst3, the output to
// ./morvane-demo.wav. On success the written path is printed on stdout.

#include "tools/DemoSignal.h"
#include "tools/Vst3PluginLoader.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
// Shared by the loader, prepareToPlay and the render loop, so no block exceeds the size the
// plug-in was prepared for.
constexpr int blockSize = 512;
constexpr double signalSeconds = 8.0;
constexpr int bitsPerSample = 24;

juce::File argumentOrDefault (int argc, char** argv, int index, const juce::String& fallback)
{
    // getChildFile resolves a relative path against the working directory but takes an absolute
    // one, or one starting with ~, as it stands. That is why the default bundle path can begin
    // with ~.
    const juce::String text = index < argc ? juce::String (argv[index]) : fallback;
    return juce::File::getCurrentWorkingDirectory().getChildFile (text);
}

// Replaces the contents of audio with the plug-in's output. The layout is settled before
// prepareToPlay, since buses cannot be relied on to change once processing is set up.
bool renderThroughPlugin (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio, juce::String& error)
{
    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());

    if (! plugin.setBusesLayout (stereo))
    {
        error = "The plug-in refuses a stereo layout";
        return false;
    }

    // A bounce, not a live performance: the plug-in may take its time.
    plugin.setNonRealtime (true);
    plugin.prepareToPlay (sampleRate, blockSize);

    juce::MidiBuffer noMidi;

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, audio.getNumSamples() - start);
        // Refers to the samples of audio without copying them, so processBlock writes its result
        // straight into the long buffer. At 8 s there are 384000 samples, exactly 750 blocks;
        // other lengths would end with a shorter one.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        plugin.processBlock (block, noMidi);
    }

    plugin.releaseResources();

    // Scans the whole result before main writes a file, so one NaN or infinity fails the run. It
    // follows releaseResources so that the plug-in is released on this failure path too.
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (channel, i)))
            {
                error = "The plug-in produced samples that are not finite";
                return false;
            }

    return true;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, juce::String& error)
{
    // An old file has to go first, because FileOutputStream opens an existing file at its end and
    // would append the new WAV to it.
    if (! file.getParentDirectory().createDirectory() || (file.exists() && ! file.deleteFile()))
    {
        error = "Cannot write " + file.getFullPathName();
        return false;
    }

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
    {
        error = "Cannot write " + file.getFullPathName() + ": " + stream->getStatus().getErrorMessage();
        return false;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));

    if (writer == nullptr)
    {
        error = "Cannot make a WAV writer for " + file.getFullPathName();
        return false;
    }

    // Released only after the null check: a failed createWriterFor leaves the stream with the
    // caller, whereas a successful one makes the writer delete it. Releasing earlier would leak on
    // failure, and not releasing would delete it twice.
    stream.release(); // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        error = "Writing " + file.getFullPathName() + " failed";
        return false;
    }

    return true;
}

int fail (const juce::String& message)
{
    std::cerr << "morvane_render: " << message << std::endl;
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc > 3)
        return fail ("usage: morvane_render [bundle.vst3] [output.wav]");

    // Declared before the plug-in so that it is destroyed after it on any return path, and so that
    // this thread is the message thread the loader needs.
    const juce::ScopedJuceInitialiser_GUI juce;

    const auto bundle = argumentOrDefault (argc, argv, 1, "~/.vst3/TarrowindMorvane2.vst3");
    const auto output = argumentOrDefault (argc, argv, 2, "morvane-demo.wav");

    juce::String error;
    auto plugin = morvane::loadVst3Plugin (bundle, sampleRate, blockSize, error);

    if (plugin == nullptr)
        return fail (error);

    auto audio = morvane::makeDemoSignal (sampleRate, signalSeconds);
    const auto rendered = renderThroughPlugin (*plugin, audio, error);
    // The outcome is held in rendered so that the plug-in is destroyed whether or not rendering
    // worked, before any file is touched.
    plugin.reset();

    // A failed render skips writeWav, which leaves an existing output file alone and keeps the
    // render's own reason in error.
    if (! rendered || ! writeWav (output, audio, error))
        return fail (error);

    std::cout << output.getFullPathName() << std::endl;
    return 0;
}
