/*
 * Toggles a parameter on a press and draws whatever state the parameter reports back. The press
 * opens a change gesture and sets the opposite value; the attachment's report then updates the
 * state and repaints, and the release closes the gesture, so the host sees one complete edit.
 */
#include "editor/Tarrowind_DotSwitch.h"

#include "editor/EditorLook.h"

namespace tarrowind
{
namespace
{
constexpr float circleInset = 5.5f;
constexpr float ringThickness = 2.0f;
} // namespace

Tarrowind_DotSwitch::Tarrowind_DotSwitch (juce::AudioProcessorValueTreeState& state, juce::String parameterID)
    : attachment (state, std::move (parameterID))
{
    setColour (switchDotColourId, juce::Colours::gainsboro);
    attachment.setListener (this);
}

Tarrowind_DotSwitch::~Tarrowind_DotSwitch() = default;

void Tarrowind_DotSwitch::mouseDown (const juce::MouseEvent&)
{
    // The state shown changes only when the parameter reports the new value, which it
    // does before setNormalisedValue returns.
    attachment.beginGesture();
    attachment.setNormalisedValue (isOn ? 0.0f : 1.0f);
}

void Tarrowind_DotSwitch::mouseUp (const juce::MouseEvent&)
{
    attachment.endGesture();
}

void Tarrowind_DotSwitch::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    // A width of 22 gives a circle of diameter 11 from 5.5 to 16.5. The ring is centred on that
    // outline, so its 2 units of thickness reach from 4.5 to 17.5.
    const auto diameter = w - 2.0f * circleInset;
    const juce::Rectangle<float> circle (circleInset, circleInset, diameter, diameter);

    g.setColour (findColour (switchDotColourId));
    g.drawEllipse (circle, ringThickness);

    if (isOn)
        g.fillEllipse (circle);
}

void Tarrowind_DotSwitch::attachedParameterChanged (juce::RangedAudioParameter*, float newValue)
{
    setState (newValue != 0.0f);
}

void Tarrowind_DotSwitch::setState (bool newState)
{
    isOn = newState;
    repaint();
}
} // namespace tarrowind
