#pragma once

#include "engine/PluginProcessor.h"
#include "tests/support/ParameterAccess.h"
#include "tests/support/TestDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <cstdint>

// The two entry points libFuzzer calls.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace morvane::fuzz
{
/** JUCE running on the fuzzer's thread, which becomes the message thread, for the
    whole run: the parameter state's timer, change messages and alert windows need it.
    It is never shut down: static destructors at exit would run after the framework's
    own shutdown list is gone. */
inline void startJuce()
{
    morvane::test::prepareTestDisplay();
    juce::initialiseJuce_GUI();
}

/** Stops the run (as a finding) unless every parameter holds a finite value inside its
    range: whatever the input, no bad number may reach the audio thread. */
inline void requireSaneParameters (TarrowindTemplateAudioProcessor& processor)
{
    if (morvane::test::firstInsaneParameter (processor).isNotEmpty())
        __builtin_trap();
}
} // namespace morvane::fuzz
