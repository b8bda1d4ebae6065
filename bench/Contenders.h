#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

/** What a benchmark runs on each block: prepared once, then fed the same input,
    block after block. */
class Contender
{
public:
    virtual ~Contender() = default;

    virtual void prepare (double sampleRate, int blockSize, int numChannels) = 0;

    /** Processes the block in place; automate asks for new parameter values first. */
    virtual void process (juce::AudioBuffer<float>& block, bool automate) = 0;
};

enum class ContenderKind
{
    engine,  ///< the plug-in's processor
    peer,    ///< juce::dsp::Chorus<float>, one linearly interpolated voice per channel
    floor,   ///< nothing: the cost of feeding the block alone
    changes  ///< the engine's parameter changes alone, as the framework delivers them, without processing
};

std::unique_ptr<Contender> makeContender (ContenderKind kind);
