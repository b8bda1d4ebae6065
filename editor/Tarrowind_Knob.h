#pragma once

#include "editor/Tarrowind_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarrowind
{
/** The editor's rotary control: a round body with two end marks, an optional mark at the
    top centre and a pointer dot that turns clockwise about the centre as the value rises.

    A vertical drag changes the value (up raises it; Shift for fine steps), and a double
    click or an Alt click resets it to the parameter's default; every press and release
    brackets one change gesture for the host. The pointer always shows what the
    parameter reports through the attachment, the knob's own changes included.

    Colours: knobBodyColourId for the body and marks, knobPointerColourId for the dot
    (defaults gainsboro and grey). Message thread only.
*/
class Tarrowind_Knob : public juce::Component,
                       public Tarrowind_ParameterListener
{
public:
    /** Binds the knob to a parameter of the state; the pointer shows the parameter's
        current value when the constructor returns. */
    Tarrowind_Knob (juce::AudioProcessorValueTreeState& state, juce::String parameterID);
    ~Tarrowind_Knob() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    void attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue) override;

    /** Draws the mark at the top centre from the next repaint on: for parameters whose
        middle is their neutral value. */
    void setCentreTick();

    /** Moves the pointer to a 0..1 position (clamped) and repaints; the parameter is not
        touched. */
    void setPosition (float newPosition);

private:
    Tarrowind_ParameterAttachment attachment;
    bool centreTick = false;
    float position = 0.0f;
    float lastMouseY = 0.0f;
    float ignoreDrag = 0.0f; // non-zero from a reset press until its release

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarrowind_Knob)
};
} // namespace tarrowind
