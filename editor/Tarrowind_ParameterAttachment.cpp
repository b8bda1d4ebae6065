/*
 * Carries values both ways between one parameter and one control. Going out, a 0..1 position
 * becomes a real value and is handed to the binding; coming in, the binding calls
 * handleParameterValue, which passes the value to the listener. An ID that the state does not hold
 * leaves the parameter and the binding null.
 */
#include "editor/Tarrowind_ParameterAttachment.h"

#include <functional>

namespace tarrowind
{
// makeBinding reads parameter, so parameter must stay declared before parameterBinding: members
// are initialised in declaration order.
Tarrowind_ParameterAttachment::Tarrowind_ParameterAttachment (juce::AudioProcessorValueTreeState& state,
                                                              juce::String parameterID)
    : parameter (state.getParameter (parameterID)),
      valueTreeState (&state),
      parameterBinding (makeBinding())
{
}

Tarrowind_ParameterAttachment::~Tarrowind_ParameterAttachment()
{
    // The binding leaves the parameter's listeners and stops its pending delivery, so no
    // late value can reach a control that is being destroyed.
    parameterBinding.reset();
    listener = nullptr;
}

std::unique_ptr<ParameterBinding> Tarrowind_ParameterAttachment::makeBinding()
{
    if (parameter == nullptr)
        return nullptr;

    using namespace std::placeholders;
    return std::make_unique<ParameterBinding> (*parameter,
                                               std::bind (&Tarrowind_ParameterAttachment::handleParameterValue, this, _1));
}

void Tarrowind_ParameterAttachment::setListener (Tarrowind_ParameterListener* newListener)
{
    // Stored before the delivery below, which reaches the control through this pointer.
    listener = newListener;

    if (parameterBinding != nullptr && listener != nullptr)
        parameterBinding->deliverNow();
}

void Tarrowind_ParameterAttachment::beginGesture()
{
    if (parameterBinding != nullptr)
        parameterBinding->beginGesture();
}

void Tarrowind_ParameterAttachment::endGesture()
{
    if (parameterBinding != nullptr)
        parameterBinding->endGesture();
}

void Tarrowind_ParameterAttachment::setNormalisedValue (float position)
{
    // A binding is made only for a non-null parameter, so this check covers both. With a linear
    // range of 20 to 220, position 0.25 is sent as 70.
    if (parameterBinding != nullptr)
        parameterBinding->setValueAsPartOfGesture (parameter->convertFrom0to1 (position));
}

void Tarrowind_ParameterAttachment::resetToDefault()
{
    // getDefaultValue is already a 0..1 position, so it takes the same path as a drag.
    if (parameter != nullptr)
        setNormalisedValue (parameter->getDefaultValue());
}

int Tarrowind_ParameterAttachment::getNumSteps() const
{
    return parameter != nullptr ? parameter->getNumSteps() : 0;
}

juce::String Tarrowind_ParameterAttachment::getParameterID() const
{
    return parameter != nullptr ? parameter->paramID : juce::String();
}

void Tarrowind_ParameterAttachment::attachToParameter (juce::String parameterID)
{
    parameter = valueTreeState->getParameter (parameterID);

    // The new binding is in place before the old one goes, so the control is never left
    // without one while the parameter exists.
    auto binding = makeBinding();
    // The local now holds the previous binding and destroys it on return. For an unknown ID the
    // swap leaves the attachment unbound.
    std::swap (parameterBinding, binding);
}

void Tarrowind_ParameterAttachment::handleParameterValue (float realValue)
{
    if (parameter != nullptr && listener != nullptr)
        listener->attachedParameterChanged (parameter, realValue);
}
} // namespace tarrowind
