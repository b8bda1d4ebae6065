#include "editor/Tarrowind_RatioKnob.h"

#include "editor/EditorLook.h"

namespace tarrowind
{
namespace
{
// Normalised travel per unit of upward movement, the same for both halves. Positions
// keep the fraction between drag events, so a slow drag still steps.
constexpr float dragSensitivity = 0.002f;

constexpr float ringInset = 7.0f;
constexpr float ringThickness = 2.0f;
constexpr float barInset = 24.0f;
constexpr float strokeThickness = 1.5f;
constexpr float strokeCornerSize = 1.0f;
constexpr float barAboveMiddle = 1.0f;

// The sign sits left of the bar: a minus level with the bar, or a plus whose upright
// crosses it.
constexpr float plusBarX = 15.0f;
constexpr float plusBarLength = 5.5f;
constexpr float plusUprightX = 17.0f;
constexpr float plusUprightAboveMiddle = 3.0f;
constexpr float minusX = 16.0f;
constexpr float minusLength = 4.0f;

// The digits' boxes are the whole control, shifted up for the numerator and down for the
// denominator.
constexpr float numeratorTextOffset = -11.0f;
constexpr float denominatorTextOffset = 8.0f;

float clampedPosition (float position)
{
    return juce::jlimit (0.0f, 1.0f, position);
}
} // namespace

Tarrowind_RatioKnob::Tarrowind_RatioKnob (juce::AudioProcessorValueTreeState& state,
                                          juce::String numeratorID,
                                          juce::String denominatorID)
    : numeratorAttachment (state, std::move (numeratorID)),
      denominatorAttachment (state, std::move (denominatorID))
{
    setColour (knobBodyColourId, juce::Colours::gainsboro);

    numeratorAttachment.setListener (this);
    denominatorAttachment.setListener (this);
}

Tarrowind_RatioKnob::~Tarrowind_RatioKnob() = default;

void Tarrowind_RatioKnob::setNumeratorPosition (float newPosition)
{
    numeratorPosition = clampedPosition (newPosition);
    repaint();
}

void Tarrowind_RatioKnob::setDenominatorPosition (float newPosition)
{
    denominatorPosition = clampedPosition (newPosition);
    repaint();
}

void Tarrowind_RatioKnob::attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue)
{
    const auto& range = parameter->getNormalisableRange();
    const auto position = range.convertTo0to1 (range.snapToLegalValue (newValue));
    const auto& id = parameter->paramID;
    constexpr int maximumTextLength = 100;

    // The delivered position replaces whatever a drag had accumulated, so the next drag
    // continues from the parameter's own step.
    if (id == numeratorAttachment.getParameterID())
    {
        numeratorPosition = clampedPosition (position);
        repaint();
        numeratorText = parameter->getText (position, maximumTextLength);
    }

    if (id == denominatorAttachment.getParameterID())
    {
        denominatorPosition = clampedPosition (position);
        repaint();
        denominatorText = parameter->getText (position, maximumTextLength);
    }
}

void Tarrowind_RatioKnob::mouseDown (const juce::MouseEvent& event)
{
    lastMouseY = event.position.y;

    if (event.getNumberOfClicks() > 1 || event.mods.isAltDown())
    {
        // A reset is a single change of both parameters, not a drag: no gesture is opened,
        // and the movement until release is ignored.
        ignoreDrag = 1.0f;
        numeratorAttachment.resetToDefault();
        denominatorAttachment.resetToDefault();
        dragTarget = noTarget;
        return;
    }

    // A press exactly on the middle line belongs to the denominator.
    if (getHeight() * 0.5 > (double) event.position.y)
    {
        dragTarget = numeratorTarget;
        numeratorAttachment.beginGesture();
    }
    else
    {
        dragTarget = denominatorTarget;
        denominatorAttachment.beginGesture();
    }
}

void Tarrowind_RatioKnob::mouseDrag (const juce::MouseEvent& event)
{
    if (ignoreDrag != 0.0f)
        return;

    const auto delta = (lastMouseY - event.position.y) * dragSensitivity;
    lastMouseY = event.position.y;

    if (dragTarget == numeratorTarget)
    {
        setNumeratorPosition (numeratorPosition + delta);
        numeratorAttachment.setNormalisedValue (numeratorPosition);
    }
    else if (dragTarget == denominatorTarget)
    {
        setDenominatorPosition (denominatorPosition + delta);
        denominatorAttachment.setNormalisedValue (denominatorPosition);
    }
}

void Tarrowind_RatioKnob::mouseUp (const juce::MouseEvent&)
{
    ignoreDrag = 0.0f;

    if (dragTarget == numeratorTarget)
        numeratorAttachment.endGesture();
    else if (dragTarget == denominatorTarget)
        denominatorAttachment.endGesture();
}

void Tarrowind_RatioKnob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto middle = h * 0.5f;

    g.setColour (findColour (knobBodyColourId));

    g.drawEllipse (ringInset, ringInset, w - 2.0f * ringInset, h - 2.0f * ringInset, ringThickness);
    g.fillRoundedRectangle (barInset, middle - barAboveMiddle, w - 2.0f * barInset, strokeThickness, strokeCornerSize);

    if (numeratorText.startsWith ("+"))
    {
        g.fillRoundedRectangle (plusBarX, middle - barAboveMiddle, plusBarLength, strokeThickness, strokeCornerSize);
        g.fillRoundedRectangle (plusUprightX, middle - plusUprightAboveMiddle, strokeThickness, plusBarLength, strokeCornerSize);
    }
    else
    {
        g.fillRoundedRectangle (minusX, middle - barAboveMiddle, minusLength, strokeThickness, strokeCornerSize);
    }

    g.setFont (ratioFont());
    g.drawText (numeratorText.removeCharacters ("-+"), juce::Rectangle<float> (0.0f, numeratorTextOffset, w, h),
                juce::Justification::centred, true);
    g.drawText (denominatorText, juce::Rectangle<float> (0.0f, denominatorTextOffset, w, h),
                juce::Justification::centred, true);
}
} // namespace tarrowind
