// Host threads save and restore the state while the message thread steps through
// presets and an audio thread processes blocks, as in a session that is saved, or
// has its state set by automation of a preset change, during playback. Run under
// ThreadSanitizer too (see tests/support/ThreadSanitizer.cmake).

#include "PresetTestSupport.h"
#include "tests/support/AudioChecks.h"

#include <atomic>
#include <thread>

namespace morvane::test
{
TEST_F (PresetTreeTest, StateCallsOnHostThreadsMeetPresetStepsAndAudio)
{
    juce::StringArray knownPaths { "/Sessions/Other.sv" };
    for (const auto* mix : { "12.5", "25", "37.5", "50" })
        knownPaths.add (writePresetFile (factoryFolder().getChildFile ("Step " + juce::String (mix) + ".sv"),
                                         presetDocument ({ { "Mix", mix }, { "Sync", "1" }, { "Frequency", mix } }))
                            .getFullPathName());
    presets.loadPreset (juce::File (knownPaths[1]));

    TarrowindTemplateAudioProcessor other;
    for (auto* parameter : other.getParameters())
        parameter->setValueNotifyingHost (0.8f);
    other.getPresetManager().setCurrentPreset (knownPaths[0]);
    const auto otherState = stateOf (other);

    constexpr int blockSize = 256;
    processor.prepareToPlay (48000.0, blockSize);
    ChangeCounter listener (presets);

    std::atomic<bool> stop { false }, audioStayedFinite { true };
    std::atomic<int> blocks { 0 }, restores { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random noise (1);
        while (! stop)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, noise.nextFloat() - 0.5f);
            processor.processBlock (buffer, midi);
            if (! allFinite (buffer))
                audioStayedFinite = false;
            ++blocks;
        }
    });

    std::vector<std::thread> hosts;
    for (int host = 0; host < 2; ++host)
        hosts.emplace_back ([&, host]
        {
            juce::MemoryBlock block;
            while (! stop)
            {
                processor.getStateInformation (block);
                const auto& restored = host == 0 ? block : otherState;
                processor.setStateInformation (restored.getData(), static_cast<int> (restored.getSize()));
                ++restores;
            }
        });

    // The message thread steps, and delivers change messages and the parameter state's
    // timer in between; it goes on until every thread has done a fair share of work.
    for (int step = 0; step < 300 || ((blocks < 2000 || restores < 2000) && step < 100000); ++step)
    {
        if (step % 3 == 2)
            presets.loadPreviousPreset();
        else
            presets.loadNextPreset();
        dispatchMessagesFor (1);
    }

    stop = true;
    audio.join();
    for (auto& host : hosts)
        host.join();
    processor.releaseResources();
    dispatchPendingMessages();

    EXPECT_TRUE (audioStayedFinite);
    EXPECT_GT (listener.count, 0);
    EXPECT_TRUE (knownPaths.contains (presets.getCurrentPreset())) << presets.getCurrentPreset();
    EXPECT_EQ (firstInsaneParameter (processor), juce::String());

    // What is left is one consistent state, which a fresh instance takes over whole.
    const auto finalState = stateOf (processor);
    TarrowindTemplateAudioProcessor fresh;
    fresh.setStateInformation (finalState.getData(), static_cast<int> (finalState.getSize()));
    EXPECT_EQ (allValues (fresh), allValues (processor));
    EXPECT_EQ (fresh.getPresetManager().getCurrentPreset(), presets.getCurrentPreset());
}
} // namespace morvane::test
