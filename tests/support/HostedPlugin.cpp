/*
 * Loads a VST3 bundle as a host and drives it for tests: layout, transport, blocks, parameters and
 * saved state all go through one plug-in instance and one play head. The usual order is construct,
 * setLayout, prepare, then process, because setLayout and prepare both release the plug-in first.
 * The plug-in holds a bare pointer to the play head, which processInBlocks moves on between
 * blocks. Component state is read and written by unwrapping and rebuilding the host's session XML.
 * A separate helper runs work on a second thread while the caller dispatches messages.
 */
#include "tests/support/HostedPlugin.h"

#include "tests/support/MessageDispatch.h"
#include "tools/Vst3PluginLoader.h"

#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>

#ifndef MORVANE_BUILT_VST3_BUNDLE
 #error "MORVANE_BUILT_VST3_BUNDLE must be set by the build"
#endif

namespace morvane::test
{
namespace
{
// The host's session data keeps each VST3 object's state as base64 text in a child
// element named after the object's interface.
const juce::String sessionRootTag { "VST3PluginState" };
const juce::String componentTag { "IComponent" };

// Loading needs a rate and a block size before a test has chosen its own; prepare replaces both.
constexpr double initialSampleRate = 44100.0;
constexpr int initialBlockSize = 512;
} // namespace

//==============================================================================
HostedPlugin::HostedPlugin() : HostedPlugin (builtBundle()) {}

HostedPlugin::HostedPlugin (const juce::File& bundle)
{
    playHead.set (Transport {});

    juce::String error;
    plugin = loadVst3Plugin (bundle, initialSampleRate, initialBlockSize, error);

    // A throw here means the destructor never runs, so every other method may use the plug-in
    // without a null check.
    if (plugin == nullptr)
        throw std::runtime_error (error.toStdString());

    plugin->setPlayHead (&playHead);

    // Room for a DAW's worth of events, so processing never allocates for MIDI.
    noMidi.ensureSize (256);
}

HostedPlugin::~HostedPlugin()
{
    // The plug-in goes while the play head it points to still exists.
    plugin->releaseResources();
    plugin.reset();
}

juce::File HostedPlugin::builtBundle()
{
    return juce::File (MORVANE_BUILT_VST3_BUNDLE);
}

//==============================================================================
bool HostedPlugin::setLayout (const juce::AudioChannelSet& mainInput, const juce::AudioChannelSet& mainOutput)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (mainInput);
    layout.outputBuses.add (mainOutput);
    return setLayout (layout);
}

bool HostedPlugin::setLayout (const juce::AudioProcessor::BusesLayout& layout)
{
    JUCE_ASSERT_MESSAGE_THREAD
    plugin->releaseResources();
    // Acceptance alone is not enough: the layout read back must equal the requested one, or the
    // result is false.
    return plugin->setBusesLayout (layout) && plugin->getBusesLayout() == layout;
}

void HostedPlugin::prepare (double sampleRate, int maximumBlockSize)
{
    JUCE_ASSERT_MESSAGE_THREAD
    plugin->releaseResources();
    plugin->prepareToPlay (sampleRate, maximumBlockSize);
}

//==============================================================================
void HostedPlugin::setTransport (const Transport& transport)
{
    playHead.set (transport);
    plugin->setPlayHead (&playHead);
}

Transport HostedPlugin::getTransport() const
{
    return playHead.get().value_or (Transport {});
}

void HostedPlugin::removePlayHead()
{
    plugin->setPlayHead (nullptr);
}

//==============================================================================
void HostedPlugin::process (juce::AudioBuffer<float>& buffer)
{
    // The plug-in may write MIDI into this buffer, so it is emptied before each block; clearing
    // keeps the reserved storage.
    noMidi.clear();
    plugin->processBlock (buffer, noMidi);
}

void HostedPlugin::processInBlocks (juce::AudioBuffer<float>& buffer, int blockSize)
{
    // With a block size of 0 the loop below would never move on.
    jassert (blockSize > 0);

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        // For 1200 samples in blocks of 512 the lengths are 512, 512 and 176.
        const auto length = juce::jmin (blockSize, buffer.getNumSamples() - start);
        // Refers to the caller's samples without copying them, so the output lands directly in the
        // long buffer.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        process (block);
        // Advanced only after processing, so each block sees the position of its own first sample.
        playHead.advance (length, plugin->getSampleRate());
    }
}

//==============================================================================
const juce::Array<juce::AudioProcessorParameter*>& HostedPlugin::parameters() const
{
    return plugin->getParameters();
}

juce::HostedAudioProcessorParameter& HostedPlugin::parameter (int index) const
{
    if (auto* found = plugin->getHostedParameter (index))
        return *found;

    throw std::out_of_range ("No parameter at index " + std::to_string (index));
}

juce::HostedAudioProcessorParameter& HostedPlugin::parameter (const juce::String& name) const
{
    // The match is exact and case-sensitive, and the first of several equal names wins. The index
    // overload then supplies the hosted parameter type, which this list does not.
    for (int index = 0; index < parameters().size(); ++index)
        if (parameters()[index]->getName (1024) == name)
            return parameter (index);

    throw std::out_of_range ("No parameter named " + name.toStdString());
}

void HostedPlugin::setParameter (int index, float normalisedValue)
{
    parameter (index).setValueNotifyingHost (normalisedValue);
}

void HostedPlugin::setParameter (const juce::String& name, float normalisedValue)
{
    parameter (name).setValueNotifyingHost (normalisedValue);
}

float HostedPlugin::parameterValue (const juce::String& name) const
{
    return parameter (name).getValue();
}

juce::String HostedPlugin::parameterText (const juce::String& name) const
{
    return parameter (name).getCurrentValueAsText();
}

juce::String HostedPlugin::parameterText (const juce::String& name, float normalisedValue) const
{
    return parameter (name).getText (normalisedValue, 1024);
}

//==============================================================================
juce::MemoryBlock HostedPlugin::getState()
{
    juce::MemoryBlock sessionData;
    plugin->getStateInformation (sessionData);
    return sessionData;
}

void HostedPlugin::setState (const juce::MemoryBlock& sessionData)
{
    plugin->setStateInformation (sessionData.getData(), (int) sessionData.getSize());
}

juce::MemoryBlock HostedPlugin::getComponentState()
{
    const auto sessionData = getState();
    const auto session = juce::AudioProcessor::getXmlFromBinary (sessionData.getData(), (int) sessionData.getSize());

    juce::MemoryBlock componentState;

    // Data that is not the framework's binary XML, or has no such child, gives an empty block
    // rather than an error.
    if (session != nullptr)
        if (const auto* component = session->getChildByName (componentTag))
            componentState.fromBase64Encoding (component->getAllSubText());

    return componentState;
}

void HostedPlugin::setComponentState (const juce::MemoryBlock& componentState)
{
    juce::XmlElement session (sessionRootTag);
    // MemoryBlock's own base64 form begins with the byte count and is not the standard one, so it
    // pairs with fromBase64Encoding.
    session.createNewChildElement (componentTag)->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock sessionData;
    juce::AudioProcessor::copyXmlToBinary (session, sessionData);
    setState (sessionData);
}

//==============================================================================
void runWhileDispatching (const std::function<void()>& work)
{
    JUCE_ASSERT_MESSAGE_THREAD

    std::atomic<bool> finished { false };
    // Needs no lock: the worker writes it before setting the flag, and the caller reads it after
    // the join.
    std::exception_ptr failure;

    std::thread worker ([&]
    {
        try
        {
            work();
        }
        catch (...)
        {
            // An exception leaving a thread's function would end the program, so it is kept for
            // the caller.
            failure = std::current_exception();
        }

        // Outside the try block, so that failed work also ends the caller's loop.
        finished = true;
    });

    while (! finished)
        dispatchMessagesFor (5);

    // The worker uses these locals by reference, so it must end before they go out of scope.
    worker.join();

    if (failure != nullptr)
        std::rethrow_exception (failure);
}
} // namespace morvane::test
