#pragma once

#include "engine/PluginProcessor.h"
#include "tests/engine/reference/ReferenceProcessor.h"
#include "tests/support/TestPlayHead.h"

#include <memory>

/** A real processor with a bus layout, a transport of the test's own, and parameters
    set by their real values, as a host drives it. */
class ProcessorFixture
{
public:
    /** ins and outs: 1 or 2 (mono to mono, mono to stereo, stereo to stereo). */
    ProcessorFixture (int ins, int outs);

    void prepare (double sampleRate, int maximumBlockSize);

    /** Sets a parameter to a real (unnormalised) value, as a host's automation does. */
    void set (const juce::String& id, float realValue);

    /** The raw values that the next block will read. */
    reference::RawParameters rawParameters() const;

    /** Processes the block in place; its channel count must be max (ins, outs). */
    void process (juce::AudioBuffer<float>& block);

    /** Processes n samples of a constant input and returns the output. */
    juce::AudioBuffer<float> processConstant (int n, float value);

    /** Whether the play head is given to the processor at all. */
    void setPlayHeadConnected (bool connected);

    TarrowindTemplateAudioProcessor& processor() { return *instance; }

    const int ins, outs;
    morvane::test::TestPlayHead playHead;

private:
    std::unique_ptr<TarrowindTemplateAudioProcessor> instance;
    juce::MidiBuffer midi;
};

/** A copy of one channel of the block. */
juce::AudioBuffer<float> channelOf (const juce::AudioBuffer<float>& block, int channel);
