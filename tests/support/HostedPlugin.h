#pragma once

#include "tests/support/TestPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace morvane::test
{
/** The built VST3 bundle of this project, loaded through juce::VST3PluginFormat exactly
    as a DAW loads it, with a play head of the test's own.

    Using it. A test file in tests/plugin joins the source list of
    morvane_add_test_program(morvane_plugin_tests ...) in tests/plugin/CMakeLists.txt;
    that program already links `morvane_hosted_plugin` and depends on the plug-in's
    VST3 target, so the bundle it loads is the one just built. Every HostedPlugin is an
    instance of its own (two in one test are two instances in one session), and the
    test main points HOME at a fresh folder, so presets and settings start empty.

    Threads. The test's main thread is the message thread (the test main makes the
    juce::ScopedJuceInitialiser_GUI). Construction, setLayout, prepare, the state calls
    and every parameter text must run on it. process and processInBlocks may run on
    any one thread at a time; when they run on another thread, keep the message thread
    dispatching with runWhileDispatching, because the host side of VST3 needs it.

    Parameters. A hosted VST3 shows its parameters under numeric IDs (hashes of the
    plug-in's string IDs), so find them by name or by index. The host order is the
    plug-in's nine parameters followed by the bypass parameter that the framework adds.
    All values here are normalised (0..1), as a host sees them. A value that is set
    reaches the plug-in at the start of its next processed block, not before.

    @code
    morvane::test::HostedPlugin plugin;                    // throws when loading fails
    plugin.setLayout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo());
    plugin.prepare (48000.0, 512);

    plugin.setTransport ({ true, 120.0, 0, 0.0 });          // playing at 120 bpm from the start
    plugin.setParameter ("Sync", 1.0f);

    juce::AudioBuffer<float> audio (2, 48000);              // channel 0 holds the mono input
    plugin.processInBlocks (audio, 512);                    // the transport advances per block

    EXPECT_EQ (plugin.parameterText ("Sync"), "On");
    @endcode
*/
class HostedPlugin
{
public:
    /** Loads the bundle that this build made.
        @throws std::runtime_error with the host's reason when the bundle cannot be loaded
    */
    HostedPlugin();

    /** Loads another VST3 bundle (for example an installed copy).
        @throws std::runtime_error with the host's reason when the bundle cannot be loaded
    */
    explicit HostedPlugin (const juce::File& bundle);

    ~HostedPlugin();

    /** The bundle that this build made. */
    static juce::File builtBundle();

    /** The hosted instance itself, for anything this class does not wrap
        (its description, getBypassParameter, getTailLengthSeconds, ...). */
    juce::AudioPluginInstance& instance() noexcept { return *plugin; }

    //==============================================================================
    /** Asks the plug-in for a main input and output layout, as a DAW does when a track
        changes: the plug-in is released first, so prepare again before processing.
        @returns true when the plug-in took the layout; on false it keeps its last one
    */
    bool setLayout (const juce::AudioChannelSet& mainInput, const juce::AudioChannelSet& mainOutput);

    /** The same for a full layout (any number of buses, disabled buses included). */
    bool setLayout (const juce::AudioProcessor::BusesLayout& layout);

    /** Prepares the plug-in for a rate and a largest block, releasing it first, so every
        call starts a fresh run even with unchanged settings. */
    void prepare (double sampleRate, int maximumBlockSize);

    //==============================================================================
    /** Sets what the play head reports from the next block on; attaches the fixture's
        play head if removePlayHead took it away. A fresh fixture reports a stopped
        transport with nothing else.

        Through VST3 some of it is lost on the way: the format always carries a sample
        position, so an empty timeInSamples reaches the plug-in as 0 (and trips an
        assertion in a Debug build of the framework's host), and the plug-in always
        sees whether the transport is playing. Tempo and musical position arrive empty
        when they are empty here. */
    void setTransport (const Transport& transport);

    /** The transport as it stands (after processInBlocks, as it was advanced). */
    Transport getTransport() const;

    /** Hosts without a transport give no play head at all: from the next block on the
        plug-in gets none (for VST3 that means no tempo, not playing, position 0). */
    void removePlayHead();

    //==============================================================================
    /** Processes one block in place. The buffer holds as many channels as the larger
        of the two main buses: the input in the first channels, the output replacing
        it. Its length must not exceed the block size given to prepare. */
    void process (juce::AudioBuffer<float>& buffer);

    /** Processes a long buffer in place, in consecutive blocks of blockSize samples (the
        last may be shorter), as a playing DAW does: after each block a playing transport
        moves on by the block's length, timeInSamples by the samples and ppqPosition by
        the beats at the transport's tempo (each only when it is set). */
    void processInBlocks (juce::AudioBuffer<float>& buffer, int blockSize);

    //==============================================================================
    /** All parameters in host order, the framework's bypass last. */
    const juce::Array<juce::AudioProcessorParameter*>& parameters() const;

    /** The parameter at a host index; getParameterID gives its numeric VST3 ID as text.
        @throws std::out_of_range for an index outside the list */
    juce::HostedAudioProcessorParameter& parameter (int index) const;

    /** The parameter with this display name, as the host shows it ("Rate N", "Bypass").
        @throws std::out_of_range when no parameter has the name */
    juce::HostedAudioProcessorParameter& parameter (const juce::String& name) const;

    /** Sets a normalised value as a host's automation does; the plug-in sees it in its
        next block. */
    void setParameter (int index, float normalisedValue);
    void setParameter (const juce::String& name, float normalisedValue);

    /** The normalised value the host holds for the parameter. */
    float parameterValue (const juce::String& name) const;

    /** The plug-in's own text for the current value ("+ 75.0 %"). Message thread. */
    juce::String parameterText (const juce::String& name) const;

    /** The plug-in's own text for any normalised value. Message thread. */
    juce::String parameterText (const juce::String& name, float normalisedValue) const;

    //==============================================================================
    /** The session data a DAW saves for this instance (the host's wrapping of the
        plug-in's component and controller states). Message thread. */
    juce::MemoryBlock getState();

    /** Restores session data made by getState, as a DAW does when it opens a session.
        Message thread. */
    void setState (const juce::MemoryBlock& sessionData);

    /** The plug-in's own bytes inside the session data: what the plug-in's VST3
        component writes (its saved state, followed by the framework's trailer). The
        saved state is the processor's binary XML, which
        juce::AudioProcessor::getXmlFromBinary reads. Message thread. */
    juce::MemoryBlock getComponentState();

    /** Hands the plug-in these bytes as its component state, wrapped as a DAW would
        store them, to test what the plug-in makes of any block. Message thread. */
    void setComponentState (const juce::MemoryBlock& componentState);

private:
    TestPlayHead playHead;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::MidiBuffer noMidi;

    JUCE_DECLARE_NON_COPYABLE (HostedPlugin)
};

/** Runs work on a thread of its own while the calling message thread keeps dispatching
    messages, and returns when the work is done. Use it to process on an "audio thread"
    while the host side of the plug-in still gets its messages. An exception thrown by
    the work is passed on to the caller. */
void runWhileDispatching (const std::function<void()>& work);
} // namespace morvane::test
