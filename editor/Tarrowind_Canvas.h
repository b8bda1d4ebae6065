#pragma once

#include "editor/Tarrowind_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarrowind
{
/** The display strip: three sine curves a third of a cycle apart, as the three phases of
    the modulation oscillator are, inside a sine envelope that pinches them together at
    the left and right edges.

    The curves' height follows the range; how many cycles they run through across the
    width, and whether they are mirrored, follows the free frequency or, while sync is
    on, the tempo fraction. The display keeps the five latest values and computes the
    curves anew at every paint. Draws in canvasWaveColourId on no background of its own;
    no mouse handling. Message thread only.
*/
class Tarrowind_Canvas : public juce::Component,
                         public Tarrowind_ParameterListener
{
public:
    /** Binds the display to its five parameters, in this order; all five values are
        current when the constructor returns. */
    Tarrowind_Canvas (juce::AudioProcessorValueTreeState& state,
                      juce::String rangeID,
                      juce::String frequencyID,
                      juce::String rateNumeratorID,
                      juce::String rateDenominatorID,
                      juce::String syncID);
    ~Tarrowind_Canvas() override;

    void paint (juce::Graphics& g) override;

    void attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue) override;

    /** Each setter stores its value unclamped and repaints: the range's and the
        frequency's normalised positions, the numerator's choice index, the denominator
        and the sync flag as real values. */
    void setRangePosition (float newPosition);
    void setFrequencyPosition (float newPosition);
    void setRateNumerator (float newIndex);
    void setRateDenominator (float newDenominator);
    void setSync (float newSync);

    /** What the stored values make of the curves. */
    struct WaveShape
    {
        float amplitude;     ///< 0..1, the share of the half height that the curves reach
        int direction;       ///< -1 when the curves are mirrored about the centre line, else +1
        double cycleMeasure; ///< 2 pi times the number of carrier cycles across the width
    };

    /** The shape for the stored values, with the synced rate in place of the frequency
        while sync is on. */
    WaveShape getWaveShape() const;

    /** The vertical position of curve 1, 2 or 3 at x in a display of width w and height h:
        the points that paint joins. */
    static float curveY (const WaveShape& shape, int curve, float x, float w, float h);

    /** The open path that paint strokes for one curve: a point at every whole x from two
        units left of the display to just short of two units right of it. */
    static juce::Path curvePath (const WaveShape& shape, int curve, float w, float h);

private:
    Tarrowind_ParameterAttachment rangeAttachment;
    Tarrowind_ParameterAttachment frequencyAttachment;
    Tarrowind_ParameterAttachment rateNumeratorAttachment;
    Tarrowind_ParameterAttachment rateDenominatorAttachment;
    Tarrowind_ParameterAttachment syncAttachment;
    float rangePos = 0.0f;
    float freqPos = 0.0f;
    float rateNumIndex = 0.0f;
    float rateDen = 0.0f;
    float sync = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarrowind_Canvas)
};
} // namespace tarrowind
