/*
 * Drives a real processor the way a host would: the constructor fixes the bus layout and hands
 * over the play head, prepare must follow, and then parameter changes and blocks may alternate.
 * The processor keeps only a pointer to the play head, which is declared before the instance and
 * so outlives it.
 */
#include "tests/engine/support/ProcessorFixture.h"

#include "engine/ParameterIDs.h"
#include "tests/support/ParameterAccess.h"

namespace
{
juce::AudioChannelSet channelSet (int channels)
{
    return channels > 1 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
}
} // namespace

ProcessorFixture::ProcessorFixture (int inputs, int outputs)
    : ins (inputs), outs (outputs), instance (std::make_unique<TarrowindTemplateAudioProcessor>())
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channelSet (ins));
    layout.outputBuses.add (channelSet (outs));
    // The call stays outside jassert, which does not evaluate its argument in release builds.
    const auto accepted = instance->setBusesLayout (layout);
    jassert (accepted);
    juce::ignoreUnused (accepted);
    instance->setPlayHead (&playHead);
}

void ProcessorFixture::prepare (double sampleRate, int maximumBlockSize)
{
    // prepareToPlay does not store the rate and block size that getSampleRate and getBlockSize
    // report, so they are set first.
    instance->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    instance->prepareToPlay (sampleRate, maximumBlockSize);
}

void ProcessorFixture::set (const juce::String& id, float realValue)
{
    morvane::test::setValue (*instance, id, realValue);
}

reference::RawParameters ProcessorFixture::rawParameters() const
{
    const auto raw = [this] (const juce::String& id) { return morvane::test::valueOf (*instance, id); };
    // The order must match the fields of RawParameters: all nine are floats, so the compiler would
    // accept a swap.
    return { raw (ParameterIDs::range), raw (ParameterIDs::feedback), raw (ParameterIDs::frequency),
             raw (ParameterIDs::rateNumerator), raw (ParameterIDs::rateDenominator), raw (ParameterIDs::sync),
             raw (ParameterIDs::stereo), raw (ParameterIDs::level), raw (ParameterIDs::mix) };
}

void ProcessorFixture::process (juce::AudioBuffer<float>& block)
{
    instance->processBlock (block, midi);
}

juce::AudioBuffer<float> ProcessorFixture::processConstant (int n, float value)
{
    juce::AudioBuffer<float> block (juce::jmax (ins, outs), n);
    // With 1 in and 2 out, channel 0 gets the value and channel 1 silence; a new AudioBuffer is
    // not cleared.
    for (int c = 0; c < block.getNumChannels(); ++c)
        juce::FloatVectorOperations::fill (block.getWritePointer (c), c < ins ? value : 0.0f, n);
    process (block);
    return block;
}

void ProcessorFixture::setPlayHeadConnected (bool connected)
{
    instance->setPlayHead (connected ? &playHead : nullptr);
}

juce::AudioBuffer<float> channelOf (const juce::AudioBuffer<float>& block, int channel)
{
    juce::AudioBuffer<float> copy (1, block.getNumSamples());
    copy.copyFrom (0, 0, block, channel, 0, block.getNumSamples());
    return copy;
}
