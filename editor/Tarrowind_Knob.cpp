#include "editor/Tarrowind_Knob.h"

#include "editor/EditorLook.h"

namespace tarrowind
{
namespace
{
// Drag sensitivity, per unit of the knob's own coordinates (the editor's scale transform
// enlarges them on screen): 333.3 units cover the range, ten times as many with Shift.
constexpr float dragStepPerUnit = 0.003f;
constexpr float fineDragStepPerUnit = 0.0003f;

// Geometry, in the knob's own units.
constexpr float bodyInset = 7.0f;
constexpr float markSize = 2.0f;
constexpr float markCornerSize = 1.0f;
constexpr float endMarkLeftX = 9.0f;
constexpr float endMarkRightInset = 11.0f;  // from the right edge
constexpr float endMarkBottomInset = 13.0f; // from the bottom edge
constexpr float centreTickY = 1.0f;
constexpr float pointerX = 16.0f;
constexpr float pointerBottomInset = 24.0f;
constexpr float pointerSize = 8.0f;

// The pointer's full turn, clockwise from the lower left over the top to the lower right.
constexpr float pointerSweepRadians = 4.7f;
} // namespace

Tarrowind_Knob::Tarrowind_Knob (juce::AudioProcessorValueTreeState& state, juce::String parameterID)
    : attachment (state, std::move (parameterID))
{
    setColour (knobPointerColourId, juce::Colours::grey);
    setColour (knobBodyColourId, juce::Colours::gainsboro);
    attachment.setListener (this);
}

Tarrowind_Knob::~Tarrowind_Knob() = default;

void Tarrowind_Knob::mouseDown (const juce::MouseEvent& event)
{
    lastMouseY = event.position.y;
    attachment.beginGesture();

    if (event.getNumberOfClicks() >= 2 || event.mods.isAltDown())
    {
        // The rest of this press must not drag the value away from the default again.
        ignoreDrag = 1.0f;
        attachment.resetToDefault();
    }
}

void Tarrowind_Knob::mouseDrag (const juce::MouseEvent& event)
{
    if (ignoreDrag != 0.0f)
        return;

    const auto movement = lastMouseY - event.position.y;
    lastMouseY = event.position.y;

    const auto step = event.mods.isShiftDown() ? fineDragStepPerUnit : dragStepPerUnit;
    position = juce::jlimit (0.0f, 1.0f, position + step * movement);
    repaint();

    // When the value changes, the attachment reports it back before this returns and the
    // pointer takes the snapped position; when it does not, the dragged position stays,
    // so small movements on a stepped parameter add up.
    attachment.setNormalisedValue (position);
}

void Tarrowind_Knob::mouseUp (const juce::MouseEvent&)
{
    ignoreDrag = 0.0f;
    attachment.endGesture();
}

void Tarrowind_Knob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findColour (knobBodyColourId));
    g.fillEllipse (bodyInset, bodyInset, w - 2.0f * bodyInset, h - 2.0f * bodyInset);
    g.fillRoundedRectangle (endMarkLeftX, h - endMarkBottomInset, markSize, markSize, markCornerSize);
    g.fillRoundedRectangle (w - endMarkRightInset, h - endMarkBottomInset, markSize, markSize, markCornerSize);

    if (centreTick)
        g.fillRoundedRectangle (w / 2.0f - markSize / 2.0f, centreTickY, markSize, markSize, markCornerSize);

    // Only the pointer is drawn after this, so the rotation is left in place.
    g.setColour (findColour (knobPointerColourId));
    g.addTransform (juce::AffineTransform::rotation (position * pointerSweepRadians, w / 2.0f, h / 2.0f));
    g.fillEllipse (pointerX, h - pointerBottomInset, pointerSize, pointerSize);
}

void Tarrowind_Knob::attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue)
{
    setPosition (parameter->convertTo0to1 (newValue));
}

void Tarrowind_Knob::setCentreTick()
{
    centreTick = true;
}

void Tarrowind_Knob::setPosition (float newPosition)
{
    position = juce::jlimit (0.0f, 1.0f, newPosition);
    repaint();
}
} // namespace tarrowind
