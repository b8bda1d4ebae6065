#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tarrowind
{
/** What a control implements to be told of its parameters' values. Called on the
    message thread only. */
class Tarrowind_ParameterListener
{
public:
    virtual ~Tarrowind_ParameterListener() = default;

    /** The bound parameter's value changed (or is being delivered for the first time).
        @param parameter  the parameter whose attachment delivers the value
        @param newValue   its real value: mapped through the parameter's range and
                          snapped to a legal value
    */
    virtual void attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue) = 0;
};
} // namespace tarrowind
