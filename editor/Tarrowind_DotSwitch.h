#pragma once

#include "editor/Tarrowind_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarrowind
{
/** The editor's on/off control: a ring, filled while the parameter is on.

    A press toggles the parameter inside a change gesture that the release ends; the
    switch then shows the state the parameter reports through the attachment, never one
    of its own making. Any non-zero value shows as on.

    Colour: switchDotColourId for the ring and the fill (default gainsboro). The circle is
    sized by the width alone. Message thread only.
*/
class Tarrowind_DotSwitch : public juce::Component,
                            public Tarrowind_ParameterListener
{
public:
    /** Binds the switch to a parameter of the state; it shows the parameter's current
        state when the constructor returns. */
    Tarrowind_DotSwitch (juce::AudioProcessorValueTreeState& state, juce::String parameterID);
    ~Tarrowind_DotSwitch() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    void attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue) override;

    /** Shows the state and repaints; the parameter is not touched. */
    void setState (bool newState);

private:
    Tarrowind_ParameterAttachment attachment;
    bool isOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarrowind_DotSwitch)
};
} // namespace tarrowind
