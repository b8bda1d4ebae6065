/*
 * Supplies the pieces from which the processor's parameters are built: curves between a real value
 * and its normalised 0 to 1 position, functions that turn a value into display text, and factories
 * that assemble them. The float factory takes enumeration values, which the switch functions
 * translate into plain functions; makeCurvedRange then joins both directions of a curve in one
 * range. The directions undo each other within float rounding, so a change to one needs the
 * matching change in the other, or a stored position would come back as a different value.
 */
#include "engine/ParameterSet.h"

#include <climits>
#include <cmath>

namespace
{
// The float nearest to one third lies slightly above it, so a cube root followed by a cube returns
// the start value only to within rounding.
constexpr float thirdRootExponent = 0.33333334f;

// The curves are defined on the C library's single-precision powf, for every exponent.
// Called directly with a constant exponent, the compiler may replace it: GCC turns
// powf (x, 2.0f) into x * x, which rounds some results (exact ties) differently from
// powf. A call through a volatile pointer must load the pointer and make the call as
// written, so no exponent is ever folded into other arithmetic.
float (*const volatile libraryPowf) (float, float) = ::powf;

// NaN fails both comparisons and comes back unchanged, so callers that need a number must deal
// with it themselves.
float clampTo (float value, float lower, float upper)
{
    if (value > upper) return upper;
    if (value < lower) return lower;
    return value;
}

float signOf (float x) { return x < 0.0f ? -1.0f : 1.0f; }

// Limiting the value first keeps the result within 0 to 1. The range must not be empty: equal ends
// would divide zero by zero. For 0 to 6, a value of 3 gives 0.5.
float positionInRange (float start, float end, float value)
{
    return (clampTo (value, start, end) - start) / (end - start);
}

// Bends the distance from the middle of the range and mirrors it to both sides. For -20 to 20 with
// the cube root, 2.5 lies at p = 0.5625, so x = 0.125, its root is 0.5 and the result is 0.75;
// -2.5 gives 0.25.
float bipolarToNormalised (float start, float end, float value, float exponent)
{
    const auto p = positionInRange (start, end, value);
    const auto x = (p + p) - 1.0f;
    // The power is taken of the magnitude and the sign put back afterwards, since powf of a
    // negative base with a fractional exponent is NaN.
    return libraryPowf (std::abs (x), exponent) * (signOf (x) * 0.5f) + 0.5f;
}

// Runs bipolarToNormalised backwards with the reciprocal exponent. For -20 to 20 and exponent 3,
// position 0.75 gives x = 0.5, d = 0.125, then 0.5625 of the range, which is 2.5.
float bipolarFromNormalised (float start, float end, float position, float exponent)
{
    const auto x = (position + position) - 1.0f;
    // Holds a position outside 0 to 1 at the end of the range: 1.2 gives x = 1.4, whose cube of
    // 2.744 becomes 1.
    const auto d = clampTo (libraryPowf (std::abs (x), exponent), 0.0f, 1.0f);
    return ((signOf (x) * 0.5f) * d + 0.5f) * (end - start) + start;
}

// The limit applies after the power, so a position above 1 ends at the top of the range.
float poweredFromNormalised (float start, float end, float position, float exponent)
{
    return clampTo (libraryPowf (position, exponent), 0.0f, 1.0f) * (end - start) + start;
}

juce::String withDecimals (float value, int decimals)
{
    return juce::String (static_cast<double> (value), decimals);
}

// A blank separates the sign from the digits, and the sign comes from the value
// itself, so -0.04 reads "- 0.0" although its magnitude rounds to zero.
juce::String signedText (float value, int decimals, const char* unit)
{
    // Exactly zero gets neither sign nor blank: 0 reads "0.0 dB", while 2.5 reads "+ 2.5 dB".
    const juce::String prefix = value < 0.0f ? "- " : (value > 0.0f ? "+ " : "");
    return prefix + withDecimals (std::abs (value), decimals) + unit;
}
} // namespace

float linearToNormalised (float start, float end, float value) { return positionInRange (start, end, value); }

float linearFromNormalised (float start, float end, float position)
{
    return clampTo (position, 0.0f, 1.0f) * (end - start) + start;
}

// Gives the low end more travel: in 0 to 100, the value 25 already sits at 0.5, and
// squareRootFromNormalised squares 0.5 back to 25.
float squareRootToNormalised (float start, float end, float value)
{
    return libraryPowf (positionInRange (start, end, value), 0.5f);
}

float squareRootFromNormalised (float start, float end, float position)
{
    return poweredFromNormalised (start, end, position, 2.0f);
}

// In -100 to 100, the value 25 is a quarter of the way from the centre to the end; its root is
// 0.5, so it sits at 0.75.
float bipolarSquareRootToNormalised (float start, float end, float value)
{
    return bipolarToNormalised (start, end, value, 0.5f);
}

float bipolarSquareRootFromNormalised (float start, float end, float position)
{
    return bipolarFromNormalised (start, end, position, 2.0f);
}

// Stretches the low end further than the square root does: an eighth of the range already reaches
// the middle of the travel.
float cubeRootToNormalised (float start, float end, float value)
{
    return libraryPowf (positionInRange (start, end, value), thirdRootExponent);
}

float cubeRootFromNormalised (float start, float end, float position)
{
    return poweredFromNormalised (start, end, position, 3.0f);
}

float bipolarCubeRootToNormalised (float start, float end, float value)
{
    return bipolarToNormalised (start, end, value, thirdRootExponent);
}

float bipolarCubeRootFromNormalised (float start, float end, float position)
{
    return bipolarFromNormalised (start, end, position, 3.0f);
}

juce::String formatInteger (float value, int)
{
    // Converting a float outside int's range (or NaN) to int is undefined, so such
    // values are limited first; NaN reads as 0.
    if (std::isnan (value))
        return juce::String (0);
    // INT_MAX rounds up to 2147483648 as a float, so the comparison has to include equality; the
    // next float below, 2147483520, still fits an int.
    if (value >= static_cast<float> (INT_MAX))
        return juce::String (INT_MAX);
    if (value <= static_cast<float> (INT_MIN))
        return juce::String (INT_MIN);
    // The cast cuts towards zero, so 3.9 reads 3 and -3.9 reads -3.
    return juce::String (static_cast<int> (value));
}

juce::String formatSignedDecibels (float value, int) { return signedText (value, 1, " dB"); }

// The sign is dropped, so -90 and 90 both read "90.0 deg".
juce::String formatDegrees (float value, int) { return withDecimals (std::abs (value), 1) + " deg"; }

// Decimals shrink as the value grows: 2.5 reads "2.50 Hz", 440 reads "440.0 Hz" and 1500 reads
// "1.50 kHz".
juce::String formatFrequency (float value, int)
{
    if (value >= 1000.0f)
        return withDecimals (value * 0.001f, 2) + " kHz";
    if (value >= 10.0f)
        return withDecimals (value, 1) + " Hz";
    return withDecimals (value, 2) + " Hz";
}

juce::String formatSignedHertz (float value, int) { return signedText (value, 2, " Hz"); }

juce::String formatMilliseconds (float value, int)
{
    auto text = withDecimals (value, 1);
    // Removes the point and the single decimal, which cuts rather than rounds: 75.6 reads "75 ms".
    // This relies on exactly one decimal having been written above.
    if (value >= 50.0f)
        text = text.dropLastCharacters (2);
    return text + " ms";
}

juce::String formatPercent (float value, int) { return withDecimals (value, 1) + " %"; }

juce::String formatSignedPercent (float value, int) { return signedText (value, 1, " %"); }

juce::String formatDirection (float value, int)
{
    if (value < 0.0f) return withDecimals (std::abs (value), 2) + " rev";
    if (value > 0.0f) return withDecimals (value, 2) + " fwd";
    return "stop";
}

// Compares exactly, so a value between the steps, such as 0.5, gives an empty text.
juce::String formatCharacter (float value, int)
{
    if (value == 0.0f) return "Lo-Fi";
    if (value == 1.0f) return "Vintage";
    if (value == 2.0f) return "Modern";
    return {};
}

// Every curve listed here must have its inverse under the same name in makeFromNormalisedFunction.
// A value outside the enumeration falls through to an empty result.
RangeCurveFunction makeToNormalisedFunction (CurveType curve)
{
    switch (curve)
    {
        case CurveType::linear:            return linearToNormalised;
        case CurveType::squareRoot:        return squareRootToNormalised;
        case CurveType::bipolarSquareRoot: return bipolarSquareRootToNormalised;
        case CurveType::cubeRoot:          return cubeRootToNormalised;
        case CurveType::bipolarCubeRoot:   return bipolarCubeRootToNormalised;
    }
    return {};
}

RangeCurveFunction makeFromNormalisedFunction (CurveType curve)
{
    switch (curve)
    {
        case CurveType::linear:            return linearFromNormalised;
        case CurveType::squareRoot:        return squareRootFromNormalised;
        case CurveType::bipolarSquareRoot: return bipolarSquareRootFromNormalised;
        case CurveType::cubeRoot:          return cubeRootFromNormalised;
        case CurveType::bipolarCubeRoot:   return bipolarCubeRootFromNormalised;
    }
    return {};
}

ValueToTextFunction makeValueToTextFunction (TextType text)
{
    switch (text)
    {
        case TextType::integer:        return formatInteger;
        case TextType::signedDecibels: return formatSignedDecibels;
        case TextType::degrees:        return formatDegrees;
        case TextType::frequency:      return formatFrequency;
        case TextType::signedHertz:    return formatSignedHertz;
        case TextType::milliseconds:   return formatMilliseconds;
        case TextType::percent:        return formatPercent;
        case TextType::signedPercent:  return formatSignedPercent;
        case TextType::direction:      return formatDirection;
        case TextType::character:      return formatCharacter;
    }
    return {};
}

namespace
{
// The range of a float parameter, bent by the given curve and never snapped.
juce::NormalisableRange<float> makeCurvedRange (std::pair<float, float> realRange, CurveType curve)
{
    // The range takes the function from position to value first and its inverse second. Both have
    // the same type, so swapping them would still compile but bend the parameter the wrong way.
    return { realRange.first, realRange.second, makeFromNormalisedFunction (curve), makeToNormalisedFunction (curve) };
}
} // namespace

std::unique_ptr<juce::AudioParameterFloat> makeFloatParameter (const juce::String& id,
                                                               const juce::String& name,
                                                               std::pair<float, float> realRange,
                                                               float defaultValue,
                                                               TextType text,
                                                               CurveType curve)
{
    // The number beside the ID is JUCE's version hint, by which Audio Units order their
    // parameters, so changing it can reorder them for a host. The label stays empty because the
    // text functions append the unit themselves.
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 0 },
                                                        name,
                                                        makeCurvedRange (realRange, curve),
                                                        defaultValue,
                                                        juce::String(),
                                                        juce::AudioProcessorParameter::genericParameter,
                                                        makeValueToTextFunction (text));
}

std::unique_ptr<juce::AudioParameterInt> makeIntParameter (const juce::String& id,
                                                           const juce::String& name,
                                                           std::pair<int, int> realRange)
{
    // Applies to whatever range is passed in, so realRange has to contain 4.
    constexpr int defaultValue = 4;
    return std::make_unique<juce::AudioParameterInt> (juce::ParameterID { id, 1 },
                                                      name,
                                                      realRange.first,
                                                      realRange.second,
                                                      defaultValue,
                                                      juce::String(),
                                                      [] (int value, int maximumStringLength)
                                                      { return formatInteger (static_cast<float> (value), maximumStringLength); });
}

std::unique_ptr<juce::AudioParameterBool> makeBoolParameter (const juce::String& id, const juce::String& name)
{
    return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, false);
}

std::unique_ptr<juce::AudioParameterChoice> makeChoiceParameter (const juce::String& id,
                                                                 const juce::String& name,
                                                                 juce::StringArray choices)
{
    // Needs a list of at least 24 entries; in makeRateNumeratorChoices, index 23 is "+8".
    constexpr int defaultIndex = 23;
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, name, std::move (choices), defaultIndex);
}

// Indices 0 to 15 read "-16" to "-1" and 16 to 31 read "+1" to "+16". There is no zero, because
// processBlock divides by the bar fraction built from this choice. It repeats this index mapping
// in its own arithmetic, so both must change together.
juce::StringArray makeRateNumeratorChoices()
{
    juce::StringArray choices;
    for (int i = 0; i < 16; ++i)
        choices.add ("-" + juce::String (16 - i));
    for (int i = 16; i < 32; ++i)
        choices.add ("+" + juce::String (i - 15));
    return choices;
}
