/*
 * Declares the building blocks of the plug-in's parameters. A caller picks a curve and a text
 * style by enum; the float factory looks up the matching functions and binds them into the
 * parameter. The int, bool and choice factories need no curve and carry fixed defaults of their
 * own.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <utility>

/** How a parameter's real value maps to its 0..1 position. */
enum class CurveType
{
    linear = 0,
    // Gives low values more room: the lowest quarter of the range fills the first half of the
    // travel.
    squareRoot,
    // Applies the square-root curve outwards from the middle of the range, so the finest control
    // lies around the centre.
    bipolarSquareRoot,
    // Stronger than the square root: the lowest eighth of the range fills half of the travel.
    cubeRoot,
    bipolarCubeRoot
};

/** How a parameter's real value is written as text. */
enum class TextType
{
    // Drops the fraction instead of rounding.
    integer = 0,
    signedDecibels,
    // Shows the magnitude only.
    degrees,
    // Switches to kHz from 1000 up and shows more decimals below 10.
    frequency,
    signedHertz,
    // Shows one decimal below 50 and none from there up.
    milliseconds,
    percent,
    signedPercent,
    direction,
    // Names for the values 0, 1 and 2; other values give an empty text.
    character
};

using RangeCurveFunction = juce::NormalisableRange<float>::ValueRemapFunction;
using ValueToTextFunction = std::function<juce::String (float value, int maximumStringLength)>;

// Range curves: (range start, range end, value) -> value. All single precision.
float linearToNormalised (float start, float end, float value);
// Takes a 0..1 position and returns a real value, the reverse of the function above; the pairs
// below follow the same scheme.
float linearFromNormalised (float start, float end, float position);
float squareRootToNormalised (float start, float end, float value);
float squareRootFromNormalised (float start, float end, float position);
float bipolarSquareRootToNormalised (float start, float end, float value);
float bipolarSquareRootFromNormalised (float start, float end, float position);
float cubeRootToNormalised (float start, float end, float value);
float cubeRootFromNormalised (float start, float end, float position);
float bipolarCubeRootToNormalised (float start, float end, float value);
float bipolarCubeRootFromNormalised (float start, float end, float position);

// Value texts; the maximum length is ignored by all of them.
juce::String formatInteger (float value, int maximumStringLength);
juce::String formatSignedDecibels (float value, int maximumStringLength);
juce::String formatDegrees (float value, int maximumStringLength);
juce::String formatFrequency (float value, int maximumStringLength);
juce::String formatSignedHertz (float value, int maximumStringLength);
juce::String formatMilliseconds (float value, int maximumStringLength);
juce::String formatPercent (float value, int maximumStringLength);
juce::String formatSignedPercent (float value, int maximumStringLength);
juce::String formatDirection (float value, int maximumStringLength);
juce::String formatCharacter (float value, int maximumStringLength);

// For one parameter, pass the same curve to this function and the next, since only matching
// results are inverse to each other.
RangeCurveFunction makeToNormalisedFunction (CurveType curve);
RangeCurveFunction makeFromNormalisedFunction (CurveType curve);
ValueToTextFunction makeValueToTextFunction (TextType text);

// realRange holds the lowest and highest real value, in that order; the lower one must come first
// for the curves to work.
std::unique_ptr<juce::AudioParameterFloat> makeFloatParameter (const juce::String& id,
                                                               const juce::String& name,
                                                               std::pair<float, float> realRange,
                                                               float defaultValue,
                                                               TextType text,
                                                               CurveType curve);

std::unique_ptr<juce::AudioParameterInt> makeIntParameter (const juce::String& id,
                                                           const juce::String& name,
                                                           std::pair<int, int> realRange);

// The parameter starts switched off.
std::unique_ptr<juce::AudioParameterBool> makeBoolParameter (const juce::String& id, const juce::String& name);

// The default is index 23, so the list must be long enough to contain it.
std::unique_ptr<juce::AudioParameterChoice> makeChoiceParameter (const juce::String& id,
                                                                 const juce::String& name,
                                                                 juce::StringArray choices);

/** The 32 signed tempo-fraction numerators, "-16" ... "-1", "+1" ... "+16". */
juce::StringArray makeRateNumeratorChoices();
