// Feeds arbitrary bytes to setStateInformation, as a host does with a damaged or
// foreign session. Whatever it gets, the processor must keep sane parameters, and
// what it then saves must restore to the same state in a fresh instance.

#include "FuzzSupport.h"

#include <cmath>
#include <limits>

namespace
{
bool closeEnough (float a, float b, float span)
{
    // A value passes through the parameter's curve once more on the way back in.
    return std::abs (a - b) <= span * 1.0e-5f;
}

void requireSameState (TarrowindTemplateAudioProcessor& original, TarrowindTemplateAudioProcessor& restored)
{
    if (original.getPresetManager().getCurrentPreset() != restored.getPresetManager().getCurrentPreset())
        __builtin_trap();

    for (auto* parameter : original.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            const auto& id = ranged->getParameterID();
            const auto& range = ranged->getNormalisableRange();
            if (! closeEnough (morvane::test::valueOf (original, id), morvane::test::valueOf (restored, id),
                               range.end - range.start))
                __builtin_trap();
        }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    morvane::fuzz::startJuce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t> (std::numeric_limits<int>::max()))
        return 0;

    TarrowindTemplateAudioProcessor processor;
    processor.setStateInformation (data, static_cast<int> (size));
    morvane::fuzz::requireSaneParameters (processor);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    TarrowindTemplateAudioProcessor restored;
    restored.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    morvane::fuzz::requireSaneParameters (restored);
    requireSameState (processor, restored);
    return 0;
}
