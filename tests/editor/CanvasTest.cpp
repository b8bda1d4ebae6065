/*
 * Checks the three curves of Tarrowind_Canvas from the parameter values through to the pixels.
 * Parameters set through the fixture reach the canvas, getWaveShape gives the resulting cycle
 * measure, direction and amplitude, and the static curveY and curvePath turn that shape into
 * positions for a given width and height. Some tests compare those numbers, others render the
 * component and probe single pixels against the same table of expected heights. The sizes at the
 * top underlie the expected positions, so changing one means working those out again.
 */
#include "editor/EditorLook.h"
#include "editor/Tarrowind_Canvas.h"
#include "engine/ParameterIDs.h"
#include "tests/editor/support/EditorTestSupport.h"
#include "tests/editor/support/RepaintCounter.h"

#include <cmath>

using namespace morvane::test;
using tarrowind::Tarrowind_Canvas;

namespace
{
constexpr int displayWidth = 498;
constexpr int displayHeight = 108;
constexpr float w = (float) displayWidth;
constexpr float h = (float) displayHeight;
constexpr float middleX = 249.0f;
const juce::Colour grey { 0xff808080u };

/** The free frequency in Hz, and the tempo fraction as numerator choice index and
    denominator, which counts while sync is on. */
struct Rate
{
    float frequency;
    bool synced;
    float numeratorIndex;
    float denominator;
};

class CanvasTest : public EditorTest
{
protected:
    CanvasTest() { canvas.setSize (displayWidth, displayHeight); }

    std::unique_ptr<Tarrowind_Canvas> makeCanvas()
    {
        auto made = std::make_unique<Tarrowind_Canvas> (state, ParameterIDs::range, ParameterIDs::frequency,
                                                        ParameterIDs::rateNumerator, ParameterIDs::rateDenominator,
                                                        ParameterIDs::sync);
        made->setSize (displayWidth, displayHeight);
        return made;
    }

    // Writes all four rate values even where the sync state makes some of them irrelevant, so that
    // a case in a loop inherits nothing from the one before it. The range is not part of a rate
    // and has to be set separately.
    void setRate (const Rate& rate)
    {
        setRealValue (ParameterIDs::frequency, rate.frequency);
        setRealValue (ParameterIDs::sync, rate.synced ? 1.0f : 0.0f);
        setRealValue (ParameterIDs::rateNumerator, rate.numeratorIndex);
        setRealValue (ParameterIDs::rateDenominator, rate.denominator);
    }

    // Must stay declared before the reference below, which is bound by dereferencing it; members
    // are initialised in the order of their declaration.
    std::unique_ptr<Tarrowind_Canvas> owned = makeCanvas();
    Tarrowind_Canvas& canvas = *owned;
};

// Numerator choice indices: 15 is "-1", 23 "+8" (the default), 31 "+16".
constexpr Rate freeAtZero { 0.0f, false, 23.0f, 4.0f };
constexpr Rate freeDown { -20.0f, false, 23.0f, 4.0f };
constexpr Rate freeUp { 20.0f, false, 23.0f, 4.0f };
constexpr Rate eightQuarters { -20.0f, true, 23.0f, 4.0f };
constexpr Rate minusOneSixteenth { 20.0f, true, 15.0f, 16.0f };
constexpr Rate sixteenWholes { 0.0f, true, 31.0f, 1.0f };

// The cycle measure is a phase in radians across the whole width, so dividing by 2 pi gives
// cycles: a measure of about 25.13 is 4 cycles.
double cyclesOf (const Tarrowind_Canvas::WaveShape& shape)
{
    return shape.cycleMeasure / (2.0 * 3.141592653589793);
}
} // namespace

TEST_F (CanvasTest, TheCycleCountAndDirectionFollowTheFrequencyOrWithSyncTheTempoFraction)
{
    struct Case
    {
        const char* name;
        Rate rate;
        double cycles;
        int direction;
    };
    // With sync on, the frequency is set to an end to show that it plays no part.
    const Case cases[] = {
        { "0 Hz", freeAtZero, 1.0, 1 },
        { "-20 Hz", freeDown, 4.0, -1 },
        { "+20 Hz", freeUp, 4.0, 1 },
        { "+8/4", eightQuarters, 1.945, 1 },
        { "-1/16", minusOneSixteenth, 4.0, -1 },
        { "+16/1", sixteenWholes, 1.4725, 1 },
    };

    for (const auto& c : cases)
    {
        setRate (c.rate);
        const auto shape = canvas.getWaveShape();
        EXPECT_NEAR (cyclesOf (shape), c.cycles, 5e-4) << c.name;
        EXPECT_EQ (shape.direction, c.direction) << c.name;
    }
}

namespace
{
struct MiddleCase
{
    const char* name;
    float range;
    Rate rate;
    float curve3Y;
    float curves2And1Y;
    // About half way between the two heights in most rows, such as 67 between 28.08 and 105.84. At
    // range 0 all curves lie on 54, so the probe sits at 50, clear of a stroke that covers 53 to
    // 55.
    int emptyY; ///< a row between or beside the curves that nothing reaches at the middle
};

// At the middle the envelope is 1 and each curve's phase is fixed whatever the cycle
// count: curve 3 at its extreme, curves 2 and 1 half way back. The height is
// 0.48 * 108 * (1 - (1 - range / 6)^2) about the centre line 54.
const MiddleCase middleCases[] = {
    { "range 6 at 0 Hz", 6.0f, freeAtZero, 105.84f, 28.08f, 67 },
    { "range 6 at +20 Hz", 6.0f, freeUp, 105.84f, 28.08f, 67 },
    { "range 6 at +8/4", 6.0f, eightQuarters, 105.84f, 28.08f, 67 },
    { "range 6 at +16/1", 6.0f, sixteenWholes, 105.84f, 28.08f, 67 },
    { "range 6 at -20 Hz", 6.0f, freeDown, 2.16f, 79.92f, 41 },
    { "range 6 at -1/16", 6.0f, minusOneSixteenth, 2.16f, 79.92f, 41 },
    { "range 3 at 0 Hz", 3.0f, freeAtZero, 92.88f, 34.56f, 63 },
    { "range 0 at +20 Hz", 0.0f, freeUp, 54.0f, 54.0f, 50 },
};
} // namespace

TEST_F (CanvasTest, AtTheMiddleTheCurvesLieWhereTheRangeAndTheDirectionPutThem)
{
    for (const auto& c : middleCases)
    {
        setRealValue (ParameterIDs::range, c.range);
        setRate (c.rate);
        const auto shape = canvas.getWaveShape();

        // At range 3 the height is 51.84 * (1 - 0.5^2) = 38.88, so curve 3 lies at 54 + 38.88 =
        // 92.88 and the others at 54 - 38.88 / 2 = 34.56. A negative direction mirrors the curves
        // about 54: at range 6, 105.84 becomes 2.16.
        EXPECT_NEAR (Tarrowind_Canvas::curveY (shape, 3, middleX, w, h), c.curve3Y, 0.005f) << c.name;
        // These two get twice the tolerance because they cross the middle on a slope, where a
        // small difference in phase moves y. Curve 3 is at its extreme there, where the same
        // difference hardly shows.
        for (const auto curve : { 2, 1 })
            EXPECT_NEAR (Tarrowind_Canvas::curveY (shape, curve, middleX, w, h), c.curves2And1Y, 0.01f)
                << c.name << ", curve " << curve;
    }
}

TEST_F (CanvasTest, TheRenderedStrokesCrossTheMiddleColumnAtThoseHeightsInTheWaveColour)
{
    canvas.setColour (tarrowind::canvasWaveColourId, tarrowind::blueGroupColour);
    const auto none = juce::Colours::transparentBlack;

    for (const auto& c : middleCases)
    {
        setRealValue (ParameterIDs::range, c.range);
        setRate (c.rate);
        const auto image = snapshotOf (canvas);
        // Turns a case name into a label without spaces, slashes or plus signs: "range 6 at +8/4"
        // gives "canvas-range_6_at_p8_4". The minus sign is kept, so the cases at +20 and -20 Hz
        // still get different labels.
        const auto name = juce::String ("canvas-") + juce::String (c.name).replaceCharacters (" /+", "__p");
        const auto column = (int) middleX;

        // A stroke 2 thick about y covers the whole pixel row that starts at floor (y).
        for (const auto y : { c.curve3Y, c.curves2And1Y })
            EXPECT_TRUE (pixelIs (image, column, (int) std::floor (y), tarrowind::blueGroupColour, name));
        // Expecting transparency here, not merely another colour, also shows that the canvas
        // paints no background of its own.
        EXPECT_TRUE (pixelIs (image, column, c.emptyY, none, name));
    }
}

TEST_F (CanvasTest, ADisplayWhoseParentSetsNoColourDrawsItsCurrentValuesInGrey)
{
    setRealValue (ParameterIDs::range, 6.0f);
    setRate (freeAtZero);

    // Made after the parameters were set, so it has to read their current values when it is
    // constructed; no later change arrives to correct it. No colour is set on it either, which
    // leaves its own default to show.
    const auto fresh = makeCanvas();
    const auto image = snapshotOf (*fresh);

    EXPECT_TRUE (pixelIs (image, (int) middleX, 105, grey, "canvas-unstyled"));
    EXPECT_TRUE (pixelIs (image, (int) middleX, 28, grey, "canvas-unstyled"));
    EXPECT_TRUE (pixelIs (image, (int) middleX, 54, juce::Colours::transparentBlack, "canvas-unstyled"));

    // Two thirds of the way across, curve 1 runs alone through its trough, at
    // 54 - 51.84 * sin (2 pi / 3) = 9.1, while the other two cross at 76.45.
    EXPECT_TRUE (pixelIs (image, 332, 9, grey, "canvas-unstyled"));
    EXPECT_TRUE (pixelIs (image, 332, 76, grey, "canvas-unstyled"));
}

TEST_F (CanvasTest, EachCurveIsAPathFromTwoLeftOfTheDisplayToTwoRightOfIt)
{
    setRealValue (ParameterIDs::range, 4.0f);
    setRate (eightQuarters);
    const auto shape = canvas.getWaveShape();

    for (const auto curve : { 3, 2, 1 })
    {
        const auto path = Tarrowind_Canvas::curvePath (shape, curve, w, h);
        juce::Path::Iterator point (path);
        // The expected x starts at -2 and grows by 1 for each point, so 502 points end at 499.
        // Small whole numbers are exact in single precision, which is why x can be compared for
        // equality. After the loop it stands one step past the last point, hence the subtraction
        // below.
        float expectedX = -2.0f;
        int points = 0;

        while (point.next())
        {
            EXPECT_EQ (point.elementType, points == 0 ? juce::Path::Iterator::startNewSubPath : juce::Path::Iterator::lineTo);
            EXPECT_EQ (point.x1, expectedX);
            // The path has to hold the very values that curveY returns, so the exact checks of
            // curveY elsewhere hold for the drawn path too.
            EXPECT_EQ (point.y1, Tarrowind_Canvas::curveY (shape, curve, expectedX, w, h));
            expectedX += 1.0f;
            ++points;
        }

        EXPECT_EQ (points, 502) << "curve " << curve;
        EXPECT_EQ (expectedX - 1.0f, 499.0f);
    }
}

TEST_F (CanvasTest, PointsAreComputedWithTheirExactPrecisionsAndConstants)
{
    // What the canvas setters take: range and frequency as positions, not in their real units, the
    // numerator as a choice index, the denominator as itself, and sync as 0 or 1.
    struct Values
    {
        float rangePosition, frequencyPosition, numeratorIndex, denominator, sync;
    };
    struct Case
    {
        Values values;
        int curve;
        float x;
        float y;
    };
    // Computed outside this program, rounding to single precision at each single-precision
    // step. A spacing of exactly 2 pi / 3, an exponent of 1/3, or a step taken in the other
    // precision moves these by one or more units in the last place.
    const Values free { 0.7f, 0.8f, 23.0f, 4.0f, 0.0f };
    const Values eightQuarters { 1.0f, 0.2f, 23.0f, 4.0f, 1.0f };
    const Values minusHalfOfThirds { 0.35f, 0.5f, 10.0f, 3.0f, 1.0f }; // -6/3: mirrored
    const Case cases[] = {
        { free, 3, 124.0f, 44.28497314453125f },
        { free, 3, 311.0f, 28.678422927856445f },
        { free, 2, 311.0f, 97.41155242919922f },
        { free, 1, 457.0f, 41.93603515625f },
        { free, 1, 101.0f, 25.936410903930664f },
        { eightQuarters, 1, 124.0f, 74.56635284423828f },
        { eightQuarters, 2, 124.0f, 69.87374877929688f },
        { eightQuarters, 3, 311.0f, 56.36577606201172f },
        { eightQuarters, 3, -2.0f, 53.35097122192383f },
        { eightQuarters, 3, 91.0f, 33.1270866394043f },
        { minusHalfOfThirds, 2, 124.0f, 44.832908630371094f },
        { minusHalfOfThirds, 2, 88.0f, 38.665802001953125f },
        { minusHalfOfThirds, 3, 311.0f, 52.63376235961914f },
        { minusHalfOfThirds, 1, 499.0f, 53.9307975769043f },
    };

    for (const auto& c : cases)
    {
        // The setters are called directly, so the values do not pass through the parameters and
        // their conversions, which could change the last bits. All five are set in each case
        // because the canvas is shared by the whole loop.
        canvas.setRangePosition (c.values.rangePosition);
        canvas.setFrequencyPosition (c.values.frequencyPosition);
        canvas.setRateNumerator (c.values.numeratorIndex);
        canvas.setRateDenominator (c.values.denominator);
        canvas.setSync (c.values.sync);

        // Compared for equality on purpose: a tolerance would hide the differences in the last
        // place that this test is there to find.
        EXPECT_EQ (Tarrowind_Canvas::curveY (canvas.getWaveShape(), c.curve, c.x, w, h), c.y)
            << "curve " << c.curve << " at x " << c.x << " with sync " << c.values.sync;
    }
}

TEST_F (CanvasTest, OnlyTheFiveBoundParametersRedrawTheDisplay)
{
    RepaintCounter repaints (canvas);
    // A copy, so the comparisons below are with the shape as it was before the two calls.
    const auto before = canvas.getWaveShape();

    // Calls the callback by hand with parameters the canvas was not given, to show that it tells
    // them apart by the parameter and does not take an unknown one for one of its own.
    canvas.attachedParameterChanged (&parameter (ParameterIDs::mix), 50.0f);
    canvas.attachedParameterChanged (&parameter (ParameterIDs::feedback), -100.0f);
    EXPECT_EQ (repaints.count(), 0);
    EXPECT_EQ (canvas.getWaveShape().cycleMeasure, before.cycleMeasure);
    EXPECT_EQ (canvas.getWaveShape().amplitude, before.amplitude);

    struct Case
    {
        const juce::String& id;
        float value;
    };
    const Case cases[] = {
        { ParameterIDs::range, 1.0f },
        { ParameterIDs::frequency, 5.0f },
        { ParameterIDs::rateNumerator, 3.0f },
        { ParameterIDs::rateDenominator, 7.0f },
        { ParameterIDs::sync, 1.0f },
    };
    for (const auto& c : cases)
    {
        // Cleared before each change, so that a redraw caused by one parameter cannot count for
        // the next. Sync comes last in the table, so the numerator and denominator must cause a
        // redraw even while the free frequency is the one that counts.
        repaints.reset();
        setRealValue (c.id, c.value);
        EXPECT_GT (repaints.count(), 0) << c.id;
    }
}

TEST_F (CanvasTest, ADisplayWithoutWidthDrawsNothing)
{
    setRealValue (ParameterIDs::range, 6.0f);
    canvas.setSize (0, displayHeight);

    // Eight pixels wide although the canvas has no width, so that a stroke drawn by mistake has
    // somewhere to show. The image starts cleared and paint is called directly, since a component
    // with an empty area would not be painted in the usual way.
    juce::Image image (juce::Image::ARGB, 8, displayHeight, true);
    juce::Graphics g (image);
    canvas.paint (g);

    for (int y = 0; y < displayHeight; ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}
