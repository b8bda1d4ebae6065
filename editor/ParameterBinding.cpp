/*
 * Carries a parameter's changes to a control, at once on the message thread and through a deferred
 * call from elsewhere, and carries the control's edits back.
 */
#include "editor/ParameterBinding.h"

namespace tarrowind
{
ParameterBinding::ParameterBinding (juce::RangedAudioParameter& parameterToFollow, std::function<void (float)> deliverValue)
    : parameter (parameterToFollow), deliver (std::move (deliverValue))
{
    parameter.addListener (this);
}

ParameterBinding::~ParameterBinding()
{
    // The parameter holds its listener lock while it notifies, so once this returns no
    // other thread is inside parameterValueChanged.
    parameter.removeListener (this);
}

void ParameterBinding::deliverNow()
{
    // Cancelled before the value is read: a change arriving in between raises the request again,
    // whereas cancelling afterwards could drop it.
    deferredDelivery.cancel();
    deliverCurrentValue();
}

void ParameterBinding::beginGesture()
{
    parameter.beginChangeGesture();
}

void ParameterBinding::endGesture()
{
    parameter.endChangeGesture();
}

void ParameterBinding::setValueAsPartOfGesture (float realValue)
{
    const auto newValue = parameter.convertTo0to1 (realValue);

    // Compared in normalised form, so an unchanged value sends the host nothing.
    if (parameter.getValue() != newValue)
        parameter.setValueNotifyingHost (newValue);
}

void ParameterBinding::parameterValueChanged (int, float)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        deliverNow();
    else
        deferredDelivery.request();
}

void ParameterBinding::deliverCurrentValue()
{
    // Reads the parameter afresh instead of using the callback's value, which may be outdated by
    // now.
    deliver (parameter.convertFrom0to1 (parameter.getValue()));
}
} // namespace tarrowind
