#pragma once

#include "engine/PluginProcessor.h"

#include <cmath>
#include <vector>

namespace morvane::test
{
/** The real value of a parameter, as the audio thread reads it. */
inline float valueOf (TarrowindTemplateAudioProcessor& processor, const juce::String& id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

/** Sets a parameter from its real (unnormalised) value, as the editor or a host's
    automation would. */
inline void setValue (TarrowindTemplateAudioProcessor& processor, const juce::String& id, float realValue)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
}

/** The real values of all nine parameters, in host order. */
inline std::vector<float> allValues (TarrowindTemplateAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values.push_back (valueOf (processor, ranged->getParameterID()));
    return values;
}

/** The ID of the first parameter whose real value is not a finite number inside its
    range, or whose position is not a finite number in 0..1; empty when every one is
    sane. Whatever a host or a file hands the plug-in, no bad number may reach the audio
    thread. */
inline juce::String firstInsaneParameter (TarrowindTemplateAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto& range = ranged->getNormalisableRange();
        const auto value = valueOf (processor, ranged->getParameterID());
        const auto position = ranged->getValue();

        if (! std::isfinite (value) || value < range.start || value > range.end || ! std::isfinite (position)
            || position < 0.0f || position > 1.0f)
            return ranged->getParameterID();
    }

    return {};
}
} // namespace morvane::test
