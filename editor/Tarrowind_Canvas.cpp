#include "editor/Tarrowind_Canvas.h"

#include "editor/EditorLook.h"

#include <cmath>

namespace tarrowind
{
namespace
{
constexpr double pi = 3.141592653589793;
constexpr double halfPi = 1.5707963267948966;

// A third of a cycle between neighbouring curves. Slightly short of 2 pi / 3
// (2.0943951023931953); the picture is defined by this exact value.
constexpr double curveSpacing = 2.0943929177688636;

// The share of the half height that the curves reach at full range, leaving room for the
// stroke at the edges.
constexpr float heightShare = 0.48f;

// A cube root taken as a single-precision power of exactly this value, not of 1/3.
constexpr float thirdRootExponent = 0.333333f;

constexpr int firstCurve = 3;
constexpr float pathOverhang = 2.0f;
constexpr float strokeThickness = 2.0f;

// The 32 numerator choices stand for -16 ... -1 and +1 ... +16: there is no zero.
constexpr float zeroNumeratorIndex = 16.0f;
constexpr float rateScale = 0.0625f;

int directionOf (float signedShape)
{
    return signedShape < 0.0f ? -1 : 1;
}
} // namespace

Tarrowind_Canvas::Tarrowind_Canvas (juce::AudioProcessorValueTreeState& state,
                                    juce::String rangeID,
                                    juce::String frequencyID,
                                    juce::String rateNumeratorID,
                                    juce::String rateDenominatorID,
                                    juce::String syncID)
    : rangeAttachment (state, std::move (rangeID)),
      frequencyAttachment (state, std::move (frequencyID)),
      rateNumeratorAttachment (state, std::move (rateNumeratorID)),
      rateDenominatorAttachment (state, std::move (rateDenominatorID)),
      syncAttachment (state, std::move (syncID))
{
    setColour (canvasWaveColourId, juce::Colours::grey);

    for (auto* attachment : { &rangeAttachment, &frequencyAttachment, &rateNumeratorAttachment,
                              &rateDenominatorAttachment, &syncAttachment })
        attachment->setListener (this);
}

Tarrowind_Canvas::~Tarrowind_Canvas() = default;

void Tarrowind_Canvas::attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue)
{
    const auto& range = parameter->getNormalisableRange();
    const auto position = range.convertTo0to1 (range.snapToLegalValue (newValue));
    const auto& id = parameter->paramID;

    if (id == rangeAttachment.getParameterID())
        rangePos = position;
    else if (id == frequencyAttachment.getParameterID())
        freqPos = position;
    else if (id == rateNumeratorAttachment.getParameterID())
        rateNumIndex = newValue;
    else if (id == rateDenominatorAttachment.getParameterID())
        rateDen = newValue;
    else if (id == syncAttachment.getParameterID())
        sync = newValue;
    else
        return;

    repaint();
}

void Tarrowind_Canvas::setRangePosition (float newPosition)     { rangePos = newPosition; repaint(); }
void Tarrowind_Canvas::setFrequencyPosition (float newPosition) { freqPos = newPosition; repaint(); }
void Tarrowind_Canvas::setRateNumerator (float newIndex)        { rateNumIndex = newIndex; repaint(); }
void Tarrowind_Canvas::setRateDenominator (float newDenominator) { rateDen = newDenominator; repaint(); }
void Tarrowind_Canvas::setSync (float newSync)                  { sync = newSync; repaint(); }

Tarrowind_Canvas::WaveShape Tarrowind_Canvas::getWaveShape() const
{
    const auto rangeRemainder = 1.0f - rangePos;
    const auto amplitude = 1.0f - rangeRemainder * rangeRemainder;

    // Free running: the frequency's position about 0 Hz. The closeness to 0 Hz (or to
    // the slowest tempo fraction) decides the cycle count, its sign the mirroring.
    const auto bipolarFrequency = freqPos * 2.0f - 1.0f;
    auto direction = directionOf (bipolarFrequency);
    auto closeness = 1.0f - std::abs (bipolarFrequency);

    auto numerator = rateNumIndex - zeroNumeratorIndex;
    if (numerator >= 0.0f)
        numerator = numerator + 1.0f;
    const auto rate = rateDen / numerator * rateScale;

    if (sync != 0.0f)
    {
        const auto syncedShape = rate >= 0.0f ? std::pow (rate, thirdRootExponent)
                                              : -std::pow (-rate, thirdRootExponent);
        direction = directionOf (syncedShape);
        closeness = 1.0f - std::abs (syncedShape);
    }

    // One cycle across the width when the shape is at 0, four at either end.
    const auto cycleMeasure = pi * (double) ((1.0f - closeness) * 6.0f + 2.0f);
    return { amplitude, direction, cycleMeasure };
}

float Tarrowind_Canvas::curveY (const WaveShape& shape, int curve, float x, float w, float h)
{
    const auto envelope = std::sin ((float) ((double) x * pi / (double) w));

    // The phase at the middle of the width does not depend on the cycle count, so a
    // change of rate stretches the curves symmetrically about the middle.
    const auto t = shape.cycleMeasure;
    auto carrier = std::sin ((float) (t * (double) x / (double) w + (double) curve * curveSpacing - t * 0.5 + halfPi));
    if (shape.direction == -1)
        carrier = -carrier;

    return envelope * heightShare * h * shape.amplitude * carrier + h * 0.5f;
}

juce::Path Tarrowind_Canvas::curvePath (const WaveShape& shape, int curve, float w, float h)
{
    juce::Path path;
    const auto end = w + pathOverhang;

    for (auto x = -pathOverhang; x < end; x += 1.0f)
    {
        const auto y = curveY (shape, curve, x, w, h);
        if (x == -pathOverhang)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }

    return path;
}

void Tarrowind_Canvas::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // The points are divided by the width; a display without one has nothing to show.
    if (w <= 0.0f)
        return;

    const auto shape = getWaveShape();
    const juce::PathStrokeType stroke (strokeThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    for (auto curve = firstCurve; curve >= 1; --curve)
    {
        g.setColour (findColour (canvasWaveColourId));
        g.strokePath (curvePath (shape, curve, w, h), stroke);
    }
}
} // namespace tarrowind
