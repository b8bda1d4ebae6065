#pragma once

#include "editor/Tarrowind_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarrowind
{
/** The tempo fraction of the synced modulation rate, drawn as a fraction inside a thin
    ring: the numerator's sign left of the bar, its digits above it, the denominator's
    below.

    A vertical drag in the upper half changes the numerator, in the lower half the
    denominator; the half is chosen when the mouse goes down, and the press and release
    bracket the change gesture of that one parameter. A double click or an Alt-press
    puts both parameters back to their defaults without opening a gesture, and the drag
    that follows it is ignored until release.

    Everything shown comes from the two parameters' own value texts, as their attachments
    deliver them. Draws in knobBodyColourId and ratioFont(). Message thread only.
*/
class Tarrowind_RatioKnob : public juce::Component,
                            public Tarrowind_ParameterListener
{
public:
    /** Binds the knob to its numerator and denominator parameters; both are shown when
        the constructor returns. */
    Tarrowind_RatioKnob (juce::AudioProcessorValueTreeState& state, juce::String numeratorID, juce::String denominatorID);
    ~Tarrowind_RatioKnob() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Stores the numerator's 0..1 position (clamped) and repaints. */
    void setNumeratorPosition (float newPosition);

    /** Stores the denominator's 0..1 position (clamped) and repaints. */
    void setDenominatorPosition (float newPosition);

    void attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue) override;

private:
    enum DragTarget { noTarget = 0, numeratorTarget = 1, denominatorTarget = 2 };

    Tarrowind_ParameterAttachment numeratorAttachment;
    Tarrowind_ParameterAttachment denominatorAttachment;
    juce::String numeratorText { "0" };
    juce::String denominatorText { "0" };
    float numeratorPosition = 0.0f;
    float denominatorPosition = 0.0f;
    int dragTarget = noTarget;
    float lastMouseY = 0.0f;
    float ignoreDrag = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarrowind_RatioKnob)
};
} // namespace tarrowind
