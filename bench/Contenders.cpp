/*
 * Implements the things being compared behind one interface: the plug-in's processor, a JUCE
 * chorus and an empty baseline. Callers get one from the factory, prepare it, then pass it blocks
 * to change in place. When automation is asked for, the engine and the chorus first advance a
 * block counter and derive new parameter values from it, so a run's values depend on the number of
 * blocks and not on the clock.
 */
#include "bench/Contenders.h"

#include "engine/ParameterIDs.h"
#include "engine/PluginProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>

namespace
{
// One slow sweep per parameter, moved a little every block so that every smoother
// keeps gliding, as under host automation.
float sweep (int blockIndex, float periodInBlocks) noexcept
{
    // Stays within 0.05 to 0.95, inside the normalised parameter range. With a period of 97, block
    // 24 is near the top and block 73 near the bottom.
    return 0.5f + 0.45f * std::sin (juce::MathConstants<float>::twoPi * static_cast<float> (blockIndex) / periodInBlocks);
}

// Serves two kinds: with processing on it is the whole engine, with it off only the parameter
// changes are made and the audio is left as it came.
class EngineContender final : public Contender
{
public:
    explicit EngineContender (bool processesBlocks) : processes (processesBlocks) {}

    void prepare (double sampleRate, int blockSize, int numChannels) override
    {
        const auto in = numChannels > 1 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (in);
        // The layout goes in before the rate and the prepare call, so that preparation sees the
        // channel count it will run with.
        processor.setBusesLayout (layout);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        // Looked up once, as a host's wrapper does: a search by name per block would be
        // the benchmark's cost, not the processor's.
        size_t k = 0;
        // Six IDs for the six array slots; adding one means enlarging the array. Each must name an
        // existing parameter, since process uses the pointers unchecked.
        for (auto* id : { &ParameterIDs::range, &ParameterIDs::feedback, &ParameterIDs::frequency,
                          &ParameterIDs::stereo, &ParameterIDs::level, &ParameterIDs::mix })
            automatedParameters[k++] = processor.getValueTreeState().getParameter (*id);
    }

    void process (juce::AudioBuffer<float>& block, bool automate) override
    {
        if (automate)
        {
            // Raised before use, so the first automated block already uses index 1.
            ++blockIndex;
            // Each parameter gets its own period, 97 blocks for index 0, 110 for index 1 and so
            // on, which keeps the sweeps from moving in step.
            for (auto* parameter : automatedParameters)
                parameter->setValueNotifyingHost (sweep (blockIndex, 97.0f + 13.0f * static_cast<float> (parameter->getParameterIndex())));
        }

        if (processes)
            processor.processBlock (block, midi);
    }

private:
    const bool processes;
    TarrowindTemplateAudioProcessor processor;
    // Owned by the processor; null until prepare has filled them.
    std::array<juce::RangedAudioParameter*, 6> automatedParameters {};
    juce::MidiBuffer midi;
    int blockIndex = 0;
};

class PeerContender final : public Contender
{
public:
    void prepare (double sampleRate, int blockSize, int numChannels) override
    {
        chorus.prepare ({ sampleRate, static_cast<juce::uint32> (blockSize), static_cast<juce::uint32> (numChannels) });
        chorus.setRate (1.0f);
        chorus.setDepth (0.25f);
        chorus.setCentreDelay (7.0f);
        chorus.setFeedback (0.5f);
        chorus.setMix (0.5f);
    }

    void process (juce::AudioBuffer<float>& block, bool automate) override
    {
        if (automate)
        {
            ++blockIndex;
            // Maps the sweep to about 0.3 to 3.9 Hz. Feedback below is shifted to run from -0.45
            // to 0.45, while depth and mix take the sweep as it is.
            chorus.setRate (0.1f + 4.0f * sweep (blockIndex, 97.0f));
            chorus.setDepth (sweep (blockIndex, 110.0f));
            chorus.setFeedback (sweep (blockIndex, 123.0f) - 0.5f);
            chorus.setMix (sweep (blockIndex, 136.0f));
        }

        // Refers to the buffer's samples without copying them, so the chorus writes its output
        // back into the caller's block.
        juce::dsp::AudioBlock<float> audio (block);
        chorus.process (juce::dsp::ProcessContextReplacing<float> (audio));
    }

private:
    juce::dsp::Chorus<float> chorus;
    int blockIndex = 0;
};

class FloorContender final : public Contender
{
public:
    void prepare (double, int, int) override {}
    void process (juce::AudioBuffer<float>&, bool) override {}
};
} // namespace

std::unique_ptr<Contender> makeContender (ContenderKind kind)
{
    switch (kind)
    {
        case ContenderKind::engine: return std::make_unique<EngineContender> (true);
        case ContenderKind::changes: return std::make_unique<EngineContender> (false);
        case ContenderKind::peer:   return std::make_unique<PeerContender>();
        case ContenderKind::floor:  return std::make_unique<FloorContender>();
    }

    // Reached only by a value outside the enumerators, and then gives null.
    return {};
}
