/*
 * Shows one parameter as text: the attachment delivers each value to attachedParameterChanged,
 * which writes the parameter's own wording of it.
 */
#include "editor/Tarrowind_Label.h"

#include "editor/EditorLook.h"

namespace tarrowind
{
namespace
{
constexpr int maximumTextLength = 100;
} // namespace

Tarrowind_Label::Tarrowind_Label (juce::AudioProcessorValueTreeState& state, juce::String parameterID)
    : juce::Label ({}, {}),
      attachment (state, std::move (parameterID))
{
    setFont (valueFont());
    setColour (juce::Label::textColourId, juce::Colours::gainsboro);
    setJustificationType (juce::Justification::centred);
    // Comes last because setListener delivers the current value before it returns, which replaces
    // the empty text passed to the base class.
    attachment.setListener (this);
}

Tarrowind_Label::~Tarrowind_Label() = default;

void Tarrowind_Label::mouseUp (const juce::MouseEvent&)
{
}

void Tarrowind_Label::attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue)
{
    // The parameter's text of the snapped value, so values that snap alike read alike.
    setText (parameter->getText (parameter->convertTo0to1 (newValue), maximumTextLength), juce::dontSendNotification);
}
} // namespace tarrowind
