#pragma once

#include "tests/engine/support/ProcessorFixture.h"
#include "tests/support/TestSignal.h"

#include <functional>
#include <vector>

/** One block of a scripted session: its size, what the host's transport says, and
    what changes on the parameters just before it. */
struct ScriptedBlock
{
    int n = 512;
    bool playing = true;
    double bpm = 120.0;
    juce::int64 timeInSamples = 0;
    double ppq = 0.0, barStart = 0.0;
    std::function<void (ProcessorFixture&)> change = {};
};

/** Runs the blocks through a fresh stereo processor at 48 kHz, synced at +8/4 with a
    wide sweep, and returns the last block's output. With lastStopped the transport
    reports the last block as stopped, so that it cannot realign. */
juce::AudioBuffer<float> lastBlockOf (const std::vector<ScriptedBlock>& blocks, bool lastStopped = false);

/** Whether the processor realigned its sweep in the last block: a realignment is the
    only thing that a stopped transport leaves out. */
bool realignsInLastBlock (const std::vector<ScriptedBlock>& blocks);
