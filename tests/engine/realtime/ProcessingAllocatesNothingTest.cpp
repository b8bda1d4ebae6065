// The audio thread must never reach the heap once playback is prepared: an allocation
// can take a lock or a system call and make the host miss its deadline.

#include "engine/ParameterIDs.h"
#include "tests/editor/support/PluginEditorTestSupport.h"
#include "tests/engine/realtime/AllocationCounter.h"
#include "tests/engine/support/ProcessorFixture.h"
#include "tests/support/MessageDispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace
{
/** Runs the work on a thread of its own whose allocations are counted. With
    withMessageLoop the calling thread, the message thread, runs its loop meanwhile, as
    it does in a host, and so drains whatever reaches it. */
template <typename Work>
std::size_t allocationsOnAnAudioThread (Work&& work, bool withMessageLoop = false)
{
    const auto before = AllocationCounter::count();
    std::atomic<bool> finished { false };
    std::thread audio ([&work, &finished]
                       {
                           AllocationCounter::countThisThread (true);
                           work();
                           AllocationCounter::countThisThread (false);
                           finished = true;
                       });
    while (withMessageLoop && ! finished)
        morvane::test::dispatchMessagesFor (1);
    audio.join();
    return AllocationCounter::count() - before;
}
} // namespace

TEST (RealTime, TheCounterSeesAnAllocationOnTheCountedThread)
{
    EXPECT_GE (allocationsOnAnAudioThread ([] { std::vector<float> grows (1000); }), 1u);
}

TEST (RealTime, ProcessingAllocatesNothingAfterPrepare)
{
    struct Layout
    {
        int ins, outs;
    };

    for (const auto layout : { Layout { 1, 1 }, Layout { 1, 2 }, Layout { 2, 2 } })
    {
        SCOPED_TRACE (testing::Message() << layout.ins << " in, " << layout.outs << " out");
        ProcessorFixture fixture (layout.ins, layout.outs);
        fixture.set (ParameterIDs::sync, 1.0f);
        fixture.prepare (48000.0, 1024);

        // Every block size, prepared beforehand as views of one buffer.
        const auto channels = juce::jmax (layout.ins, layout.outs);
        juce::AudioBuffer<float> storage (channels, 1024);
        storage.clear();
        storage.setSample (0, 0, 1.0f);
        std::vector<std::unique_ptr<juce::AudioBuffer<float>>> blocks;
        for (const auto n : { 1024, 0, 1, 37, 512, 1000 })
            blocks.push_back (std::make_unique<juce::AudioBuffer<float>> (storage.getArrayOfWritePointers(), channels, n));

        auto* processor = &fixture.processor();
        auto* playHead = &fixture.playHead;
        std::vector<juce::RangedAudioParameter*> automated;
        for (const auto* id : { &ParameterIDs::range, &ParameterIDs::feedback, &ParameterIDs::frequency, &ParameterIDs::stereo,
                                &ParameterIDs::level, &ParameterIDs::mix })
            automated.push_back (processor->getValueTreeState().getParameter (*id));
        const double positions[] = { 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() };

        const auto allocations = allocationsOnAnAudioThread ([&]
        {
            juce::MidiBuffer midi;
            juce::int64 t = 0;
            for (int b = 0; b < 600; ++b)
            {
                auto& block = *blocks[static_cast<size_t> (b) % blocks.size()];
                // Playing, jumping, changing tempo, stopping, resetting, automating
                // between the extremes, and a song position that is no number.
                playHead->set (b % 50 < 45, 90.0 + (b / 100) * 7.0, b % 13 == 0 ? t + 999 : t,
                               b % 11 < 3 ? positions[b % 3] : static_cast<double> (t) / 24000.0);
                if (b % 97 == 0)
                    processor->reset();
                for (size_t k = 0; k < automated.size(); ++k)
                    automated[k]->setValueNotifyingHost ((b + static_cast<int> (k)) % 2 == 0 ? 0.0f : 1.0f);
                processor->processBlock (block, midi);
                t += block.getNumSamples();
            }
        });

        EXPECT_EQ (allocations, 0u);
    }
}

TEST (RealTime, AutomatedProcessingWithTheEditorOpenAllocatesNothing)
{
    ProcessorFixture fixture (2, 2);
    fixture.prepare (48000.0, 256);
    auto& processor = fixture.processor();
    juce::AudioBuffer<float> block (2, 256);
    block.clear();

    // The editor is open, as a host shows it, while the host automates every parameter
    // from its audio thread; the controls must hear of it without the audio thread
    // posting anything.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    const auto& parameters = processor.getParameters();
    const auto numParameters = parameters.size();
    ASSERT_EQ (numParameters, 9);
    constexpr int blocks = 2000;
    const auto finalValue = [] (int index) { return static_cast<float> (index + 1) / 11.0f; };

    const auto allocations = allocationsOnAnAudioThread ([&]
    {
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            for (int k = 0; k < numParameters; ++k)
                parameters[k]->setValueNotifyingHost (b == blocks - 1 ? finalValue (k) : ((b + k) % 2 == 0 ? 0.0f : 1.0f));
            processor.processBlock (block, midi);
        }
    }, true);
    EXPECT_EQ (allocations, 0u);

    // What was set there reaches the controls later, on the message thread.
    auto* main = dynamic_cast<tarrowind::Tarrowind_Editor*> (editor->getChildComponent (0));
    ASSERT_NE (main, nullptr);
    morvane::test::expectSameAsAFreshMainComponent (processor, *main);

    processor.editorBeingDeleted (editor.get());
    editor.reset();
}
