#pragma once

#include "editor/DeferredCall.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace tarrowind
{
/** Follows one parameter for a control and changes it for the control.

    A change made on the message thread is delivered before the setting call returns. A
    change made on any other thread (the host's audio thread among them) only raises an
    atomic flag, and a later delivery on the message thread gives the value the parameter
    has then, so the audio thread never posts a message and several changes before it
    give one call. Delivery gives the real value, and always the parameter's own value at
    that time, so the control ends on it however changes from several threads interleave.
    Once this object is gone nothing is delivered. Made, used and destroyed on the
    message thread.
*/
class ParameterBinding final : private juce::AudioProcessorParameter::Listener
{
public:
    /** Starts listening to the parameter; deliver receives real values. */
    ParameterBinding (juce::RangedAudioParameter& parameterToFollow, std::function<void (float)> deliver);
    ~ParameterBinding() override;

    /** Delivers the parameter's current value at once, in place of any delivery still
        to come. */
    void deliverNow();

    /** Opens the parameter's change gesture; the host is told. */
    void beginGesture();

    /** Closes the gesture. */
    void endGesture();

    /** Sets the parameter from a real value, unless it normalises to the current value. */
    void setValueAsPartOfGesture (float realValue);

private:
    void parameterValueChanged (int, float newValue) override;
    void parameterGestureChanged (int, bool) override {}
    void deliverCurrentValue();

    juce::RangedAudioParameter& parameter;
    std::function<void (float)> deliver;
    // Last, so that it stops before anything it reaches goes.
    DeferredCall deferredDelivery { [this] { deliverCurrentValue(); } };

    JUCE_DECLARE_NON_COPYABLE (ParameterBinding)
};
} // namespace tarrowind
