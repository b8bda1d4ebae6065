/*
 * Plays a scripted session through a new fixture and detects a realignment by running it twice,
 * the second time with the last block playing as scripted, and comparing the outputs bit for bit.
 */
#include "tests/engine/support/TransportScript.h"

#include "engine/ParameterIDs.h"
#include "tests/support/AudioChecks.h"

using morvane::test::fillWithNoise;
using morvane::test::sameBits;

juce::AudioBuffer<float> lastBlockOf (const std::vector<ScriptedBlock>& blocks, bool lastStopped)
{
    ProcessorFixture fixture (2, 2);
    fixture.set (ParameterIDs::sync, 1.0f);
    fixture.set (ParameterIDs::rateNumerator, 23.0f); // +8
    fixture.set (ParameterIDs::rateDenominator, 4.0f);
    fixture.set (ParameterIDs::range, 6.0f);
    fixture.set (ParameterIDs::level, 100.0f);
    fixture.set (ParameterIDs::mix, 100.0f);
    fixture.prepare (48000.0, 1024);

    juce::AudioBuffer<float> block;
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        const auto& s = blocks[b];
        if (s.change)
            s.change (fixture);

        const auto stopped = lastStopped && b + 1 == blocks.size();
        // Set after the change has run, so the script's transport wins over any position the
        // change set.
        fixture.playHead.set (s.playing && ! stopped, s.bpm, s.timeInSamples, s.ppq, s.barStart);

        block.setSize (2, s.n);
        // Passing the block index gives both runs the same noise arguments, leaving the transport
        // as their only difference.
        fillWithNoise (block, 2, static_cast<int> (b));
        fixture.process (block);
    }
    return block;
}

bool realignsInLastBlock (const std::vector<ScriptedBlock>& blocks)
{
    return ! sameBits (lastBlockOf (blocks, true), lastBlockOf (blocks));
}
