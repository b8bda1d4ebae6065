#pragma once

#include "editor/ParameterBinding.h"
#include "editor/Tarrowind_ParameterListener.h"

#include <memory>

namespace tarrowind
{
/** Binds one parameter of the parameter state to one control.

    Every change of the parameter, from whatever thread, reaches the listener on the
    message thread: at once when it was made there, otherwise in one later call that
    carries the parameter's value at that time. A change on another thread posts no
    message (see ParameterBinding), so host automation on the audio thread neither
    allocates nor makes a system call for the open editor. The control changes the
    parameter only through this object, inside gestures that it opens and closes itself.

    An ID that the state does not hold leaves the attachment unbound, and every operation
    then does nothing. The binding calls back into this object by address, so an
    attachment lives where it was made, inside its control, and dies with it; once it is
    gone no value reaches the control. Message thread only.
*/
class Tarrowind_ParameterAttachment
{
public:
    Tarrowind_ParameterAttachment (juce::AudioProcessorValueTreeState& state, juce::String parameterID);
    ~Tarrowind_ParameterAttachment();

    /** Sets the receiver (null stops delivery) and, when bound, sends it the current
        value before returning. */
    void setListener (Tarrowind_ParameterListener* newListener);

    /** Opens the parameter's change gesture; the host is told. */
    void beginGesture();

    /** Closes the gesture opened by beginGesture. */
    void endGesture();

    /** Sets the parameter from a 0..1 position (clamped, mapped and snapped). A position
        that gives the parameter's current value sends nothing. Opens no gesture. */
    void setNormalisedValue (float position);

    /** Sets the parameter's default value; opens no gesture of its own. */
    void resetToDefault();

    /** The bound parameter's number of steps; 0 when unbound. */
    int getNumSteps() const;

    /** The bound parameter's ID; empty when unbound. */
    juce::String getParameterID() const;

    /** Binds to another parameter of the same state, keeping the listener. Nothing is
        delivered until that parameter next changes. */
    void attachToParameter (juce::String parameterID);

    /** Forwards a delivered real value to the listener. */
    void handleParameterValue (float realValue);

private:
    std::unique_ptr<ParameterBinding> makeBinding();

    juce::RangedAudioParameter* parameter;
    juce::AudioProcessorValueTreeState* valueTreeState;
    std::unique_ptr<ParameterBinding> parameterBinding;
    Tarrowind_ParameterListener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Tarrowind_ParameterAttachment)
    JUCE_DECLARE_NON_MOVEABLE (Tarrowind_ParameterAttachment)
};
} // namespace tarrowind
