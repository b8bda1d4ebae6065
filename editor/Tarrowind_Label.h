#pragma once

#include "editor/Tarrowind_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarrowind
{
/** A read-only label that shows one parameter's value as the parameter's own text, with
    its unit, and follows every change of it from any source.

    Drawn centred in the 10 pt value font, in gainsboro unless the parent sets
    juce::Label::textColourId. Clicks do nothing and no text editor ever opens; setting
    the text notifies no listener of the label. Message thread only.
*/
class Tarrowind_Label : public juce::Label,
                        public Tarrowind_ParameterListener
{
public:
    /** Binds the label to a parameter of the state; it shows the parameter's current text
        when the constructor returns. */
    Tarrowind_Label (juce::AudioProcessorValueTreeState& state, juce::String parameterID);
    ~Tarrowind_Label() override;

    /** Does nothing: the label is never edited from the mouse. */
    void mouseUp (const juce::MouseEvent& event) override;

    void attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue) override;

private:
    Tarrowind_ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarrowind_Label)
};
} // namespace tarrowind
