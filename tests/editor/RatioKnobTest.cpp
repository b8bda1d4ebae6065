/*
 * Drives the ratio knob with made-up mouse events and checks what the host hears, what the two
 * parameters end up as and what is painted. The upper half of the knob edits the numerator, the
 * lower half the denominator. A press opens a gesture on one parameter, drags add up until a step
 * is due and the release closes the gesture, while a double click or an alt press resets both.
 * Painting is checked on fresh knobs, with the digits compared to text drawn separately in the
 * same font.
 */
#include "editor/EditorLook.h"
#include "editor/Tarrowind_RatioKnob.h"
#include "engine/ParameterIDs.h"
#include "tests/editor/support/EditorTestSupport.h"
#include "tests/editor/support/RepaintCounter.h"

#include <optional>

using namespace morvane::test;
using tarrowind::Tarrowind_RatioKnob;
using Kind = ParameterRecorder::Event::Kind;

namespace
{
// The middle line lies at 62 / 2 = 31, so the heights 20 and 40 below are clearly in the upper and
// the lower half.
constexpr int knobSize = 62;
constexpr float upperHalfY = 20.0f;
constexpr float lowerHalfY = 40.0f;
const juce::Colour gainsboro { 0xffdcdcdcu };

// One knob is bound to both parameters, and mouseY carries the pointer's height from press to drag
// to release, so a drag helper can move on from wherever the last event was.
class RatioKnobTest : public EditorTest
{
protected:
    RatioKnobTest() { knob.setSize (knobSize, knobSize); }

    // Calls the knob's handler directly, at a fixed x of 31, so no window or event dispatch is
    // involved. A clicks value of 2 stands for the second press of a double click.
    void press (float y, juce::ModifierKeys modifiers = {}, int clicks = 1)
    {
        mouseY = y;
        knob.mouseDown (mouseEventAt (knob, { 31.0f, y }, modifiers, clicks));
    }

    void dragTo (float y)
    {
        mouseY = y;
        knob.mouseDrag (mouseEventAt (knob, { 31.0f, y }));
    }

    void release() { knob.mouseUp (mouseEventAt (knob, { 31.0f, mouseY })); }

    /** Drags one pixel per event (upwards for a positive direction) and gives the number of
        pixels after which each value change reached the parameter. */
    std::vector<int> dragPixelByPixel (const ParameterRecorder& recorder, int pixels, float direction)
    {
        std::vector<int> changes;
        for (int pixel = 1; pixel <= pixels; ++pixel)
        {
            const auto before = recorder.count (Kind::value);
            // y grows downwards on screen, so subtracting a direction of +1 moves up one pixel.
            dragTo (mouseY - direction);
            if (recorder.count (Kind::value) != before)
                changes.push_back (pixel);
        }
        return changes;
    }

    juce::String textOf (const juce::String& id) { return parameter (id).getCurrentValueAsText(); }

    Tarrowind_RatioKnob knob { state, ParameterIDs::rateNumerator, ParameterIDs::rateDenominator };
    float mouseY = 0.0f;
};

// count is how many multiples come back, not a limit: n = 9 and count = 3 give 9, 18, 27.
std::vector<int> everyNthUpTo (int n, int count)
{
    std::vector<int> multiples;
    for (int i = 1; i <= count; ++i)
        multiples.push_back (i * n);
    return multiples;
}
} // namespace

TEST_F (RatioKnobTest, ThePressChoosesTheHalfAndBracketsOneGestureOfThatParameterOnly)
{
    struct Case
    {
        float pressY;
        const juce::String& dragged;
        const juce::String& untouched;
    };
    // The middle line itself belongs to the lower half.
    const Case cases[] = {
        { 0.0f, ParameterIDs::rateNumerator, ParameterIDs::rateDenominator },
        { 30.9f, ParameterIDs::rateNumerator, ParameterIDs::rateDenominator },
        { 31.0f, ParameterIDs::rateDenominator, ParameterIDs::rateNumerator },
        { 61.0f, ParameterIDs::rateDenominator, ParameterIDs::rateNumerator },
    };

    for (const auto& c : cases)
    {
        ParameterRecorder dragged (parameter (c.dragged));
        ParameterRecorder untouched (parameter (c.untouched));
        const auto startValue = parameter (c.dragged).getValue();

        press (c.pressY);
        // Twenty pixels at 0.002 each are 0.04 of the range: 1.24 of the numerator's 31 steps, 0.6
        // of the denominator's 15. Either rounds to one step, sent as a single value event.
        dragTo (c.pressY - 20.0f);
        release();

        ASSERT_EQ (dragged.events.size(), 3u) << "press at " << c.pressY;
        EXPECT_EQ (dragged.events[0].kind, Kind::gestureBegin);
        EXPECT_EQ (dragged.events[1].kind, Kind::value);
        EXPECT_GT (dragged.events[1].normalisedValue, startValue);
        EXPECT_EQ (dragged.events[2].kind, Kind::gestureEnd);
        EXPECT_TRUE (untouched.events.empty()) << "press at " << c.pressY;

        // Puts both back to +8 over 4 for the next case, after the checks, because the recorders
        // are still listening.
        setRealValue (ParameterIDs::rateNumerator, 23.0f);
        setRealValue (ParameterIDs::rateDenominator, 4.0f);
    }
}

TEST_F (RatioKnobTest, ASlowDragAccumulatesUntilEachStepAndContinuesFromTheHostsValue)
{
    struct Case
    {
        const juce::String& id;
        float pressY;
        // A plain value, not a normalised one: the numerator runs over indices 0 to 31, the
        // denominator over 1 to 16. Numerator index 0 reads "-16" and 13 "-3" (index minus 16),
        // while 23 reads "+8" and 31 "+16" (index minus 15).
        float hostValue;
        float direction;
        int pixelsPerStep;
        int steps;
        const char* endText;
    };
    // Half a step of travel at 0.002 per pixel: 0.5/31 of the range takes 9 pixels for the
    // 32 numerator choices, 0.5/15 takes 17 for the 16 denominators.
    const Case cases[] = {
        { ParameterIDs::rateNumerator, upperHalfY, 0.0f, 1.0f, 9, 31, "+16" },
        { ParameterIDs::rateNumerator, upperHalfY, 31.0f, -1.0f, 9, 31, "-16" },
        { ParameterIDs::rateDenominator, lowerHalfY, 1.0f, 1.0f, 17, 15, "16" },
        { ParameterIDs::rateDenominator, lowerHalfY, 16.0f, -1.0f, 17, 15, "1" },
    };

    for (const auto& c : cases)
    {
        setRealValue (c.id, c.hostValue);
        // Attached after the host's value is set, so that change is not counted as one of the
        // drag's.
        ParameterRecorder recorder (parameter (c.id));

        press (c.pressY);
        const auto changes = dragPixelByPixel (recorder, c.pixelsPerStep * c.steps, c.direction);
        release();

        // Changes come at 9, 18, 27 and so on because the travel starts anew from the value just
        // set. Measured from the press instead, the second numerator step would be due after 1.5 /
        // 31 / 0.002 = 24.2, at pixel 25.
        EXPECT_EQ (changes, everyNthUpTo (c.pixelsPerStep, c.steps)) << c.id << " from " << c.hostValue;
        EXPECT_EQ (textOf (c.id), c.endText);
    }
}

TEST_F (RatioKnobTest, MovementBeyondEitherEndIsNotStoredUp)
{
    struct Case
    {
        const juce::String& id;
        float pressY;
        float endValue;
        float outwards;
        int pixelsPerStep;
        const char* textAfterOneStepBack;
    };
    const Case cases[] = {
        { ParameterIDs::rateNumerator, upperHalfY, 31.0f, 1.0f, 9, "+15" },
        { ParameterIDs::rateNumerator, upperHalfY, 0.0f, -1.0f, 9, "-15" },
        { ParameterIDs::rateDenominator, lowerHalfY, 16.0f, 1.0f, 17, "15" },
        { ParameterIDs::rateDenominator, lowerHalfY, 1.0f, -1.0f, 17, "2" },
    };

    for (const auto& c : cases)
    {
        setRealValue (c.id, c.endValue);
        ParameterRecorder recorder (parameter (c.id));

        press (c.pressY);
        // The 100 pixels are 0.2 of the range, or 6.2 numerator steps and 3 denominator steps. If
        // they were stored up, the way back would have to undo them before the value moved.
        EXPECT_TRUE (dragPixelByPixel (recorder, 100, c.outwards).empty());
        // The braces make a vector with one element, the pixel number, and not one of that many
        // zeros.
        EXPECT_EQ (dragPixelByPixel (recorder, c.pixelsPerStep, -c.outwards), std::vector<int> { c.pixelsPerStep })
            << c.id << " back from " << c.endValue;
        release();

        EXPECT_EQ (textOf (c.id), c.textAfterOneStepBack);
    }
}

TEST_F (RatioKnobTest, ADoubleClickOrAnAltPressResetsBothWithoutAGestureAndIgnoresTheDrag)
{
    struct Press
    {
        float y;
        juce::ModifierKeys modifiers;
        int clicks;
    };
    struct Case
    {
        const char* name;
        std::vector<Press> presses;
        int numeratorGestures;
        int denominatorGestures;
    };
    const juce::ModifierKeys alt { juce::ModifierKeys::altModifier };
    // Only the first press of a double click opens a gesture, on the half it hit.
    const Case cases[] = {
        { "double click above", { { upperHalfY, {}, 1 }, { upperHalfY, {}, 2 } }, 1, 0 },
        { "double click below", { { lowerHalfY, {}, 1 }, { lowerHalfY, {}, 2 } }, 0, 1 },
        { "alt as the first press", { { upperHalfY, alt, 1 } }, 0, 0 },
        { "alt below", { { lowerHalfY, alt, 1 } }, 0, 0 },
    };

    for (const auto& c : cases)
    {
        // Both start away from the defaults of index 23 and 4, so the reset has a change to report
        // for each parameter.
        setRealValue (ParameterIDs::rateNumerator, 13.0f);
        setRealValue (ParameterIDs::rateDenominator, 9.0f);
        ParameterRecorder numerator (parameter (ParameterIDs::rateNumerator));
        ParameterRecorder denominator (parameter (ParameterIDs::rateDenominator));

        for (const auto& p : c.presses)
        {
            press (p.y, p.modifiers, p.clicks);
            // The last press stays held for the drags below. Comparing addresses works because p
            // is a reference into the vector; a copy would never match, and the last press would
            // be released too.
            if (&p != &c.presses.back())
                release();
        }
        // Held or released, the modifier no longer matters once the reset is done.
        dragTo (mouseY - 40.0f);
        // Ends 40 pixels below the press, after 40 above it. That is 0.08 of the range either way,
        // or about 2.5 numerator and 1.2 denominator steps, so a drag that was still live would
        // show.
        dragTo (mouseY + 80.0f);
        release();

        EXPECT_EQ (textOf (ParameterIDs::rateNumerator), "+8") << c.name;
        EXPECT_EQ (textOf (ParameterIDs::rateDenominator), "4") << c.name;

        for (const auto* r : { &numerator, &denominator })
        {
            const auto gestures = r == &numerator ? c.numeratorGestures : c.denominatorGestures;
            EXPECT_EQ (r->count (Kind::gestureBegin), gestures) << c.name;
            EXPECT_EQ (r->count (Kind::gestureEnd), gestures) << c.name;
            ASSERT_EQ (r->count (Kind::value), 1) << c.name;
            EXPECT_EQ (r->events.back().kind, Kind::value) << c.name << ": the reset is the last thing the host hears";
        }
    }
}

TEST_F (RatioKnobTest, AHostChangeRedrawsTheKnobAndTheNextDragContinuesFromIt)
{
    RepaintCounter repaints (knob);
    setRealValue (ParameterIDs::rateNumerator, 13.0f); // "-3"
    EXPECT_GT (repaints.count(), 0);

    // Cleared between the two changes, so each parameter has to trigger a repaint of its own.
    repaints.reset();
    setRealValue (ParameterIDs::rateDenominator, 9.0f);
    EXPECT_GT (repaints.count(), 0);

    ParameterRecorder recorder (parameter (ParameterIDs::rateNumerator));
    press (upperHalfY);
    // One step after 9 pixels, from index 13 to 14, shows that the drag starts from the host's
    // value.
    EXPECT_EQ (dragPixelByPixel (recorder, 9, 1.0f), std::vector<int> { 9 });
    release();
    EXPECT_EQ (textOf (ParameterIDs::rateNumerator), "-2");
}

namespace
{
// Inside the ring, clear of the bar: the digits above it and below it.
juce::Rectangle<int> numeratorArea() { return { 22, 11, 18, 18 }; }
juce::Rectangle<int> denominatorArea() { return { 22, 32, 18, 14 }; }

/** The text as the knob's font draws it in a box of the knob's size, for comparison. */
juce::Image referenceText (const juce::String& text, float boxY, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, knobSize, knobSize, true);
    juce::Graphics g (image);
    g.setColour (colour);
    g.setFont (tarrowind::ratioFont());
    // The text is centred in the shifted box: boxY -11 puts its middle at 31 - 11 = 20, boxY 8 at
    // 39, inside the numerator and denominator areas.
    g.drawText (text, juce::Rectangle<float> (0.0f, boxY, (float) knobSize, (float) knobSize), juce::Justification::centred, true);
    return image;
}

// Counts pixels more than half opaque, to prove that a reference really has digits in the compared
// area; two blank areas would match as well.
int inkIn (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    return count;
}

testing::AssertionResult areaMatches (const juce::Image& image, const juce::Image& reference,
                                      juce::Rectangle<int> area, const juce::String& name)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (auto result = pixelIs (image, x, y, reference.getPixelAt (x, y), name); ! result)
                return result;
    return testing::AssertionSuccess();
}
} // namespace

TEST_F (RatioKnobTest, PaintsTheRingTheBarTheSignAndTheDigitsOfTheValueTexts)
{
    struct Case
    {
        float numeratorIndex;
        float denominator;
        bool plus;
        // The digits carry no sign, as the sign is checked separately beside the bar.
        const char* numeratorDigits;
        const char* denominatorDigits;
        std::optional<juce::Colour> instanceColour;
    };
    const Case cases[] = {
        { 13.0f, 9.0f, false, "3", "9", std::nullopt },             // "-3"
        { 31.0f, 1.0f, true, "16", "1", std::nullopt },             // "+16"
        { 23.0f, 4.0f, true, "8", "4", tarrowind::yellowGroupColour }, // the defaults, styled as laid out
        { 0.0f, 16.0f, false, "16", "16", std::nullopt },           // "-16"
    };
    const juce::Colour none = juce::Colours::transparentBlack;

    for (const auto& c : cases)
    {
        setRealValue (ParameterIDs::rateNumerator, c.numeratorIndex);
        setRealValue (ParameterIDs::rateDenominator, c.denominator);

        // A knob made now shows the values from its constructor on.
        Tarrowind_RatioKnob fresh (state, ParameterIDs::rateNumerator, ParameterIDs::rateDenominator);
        fresh.setSize (knobSize, knobSize);
        if (c.instanceColour)
            fresh.setColour (tarrowind::knobBodyColourId, *c.instanceColour);
        const auto body = c.instanceColour.value_or (gainsboro);

        const auto image = snapshotOf (fresh);
        const auto name = juce::String ("ratio-knob-") + c.numeratorDigits + "-" + c.denominatorDigits;

        // Top, left, right and bottom of the ring; 7 from one edge and 54 = 61 - 7 from the other
        // are mirror positions.
        for (const auto& [x, y] : { std::pair { 30, 7 }, { 7, 30 }, { 54, 30 }, { 30, 54 } })
            EXPECT_TRUE (pixelIs (image, x, y, body, name + "-ring"));
        EXPECT_TRUE (pixelIs (image, 12, 31, none, name + "-inside-ring"));
        EXPECT_TRUE (pixelIs (image, 1, 1, none, name + "-no-background"));

        EXPECT_TRUE (pixelIs (image, 30, 30, body, name + "-bar"));
        EXPECT_TRUE (pixelIs (image, 22, 30, none, name + "-gap-before-bar"));
        EXPECT_TRUE (pixelIs (image, 39, 30, none, name + "-bar-end"));

        // Both signs share this horizontal stroke; a plus also has ink at x 17 above and below it,
        // in rows 29 and 32, where a minus has none.
        EXPECT_TRUE (pixelIs (image, 18, 30, body, name + "-sign"));
        for (const auto y : { 29, 32 })
            EXPECT_TRUE (pixelIs (image, 17, y, c.plus ? body : none, name + "-plus-upright"));

        for (const auto& [digits, boxY, area] : { std::tuple { c.numeratorDigits, -11.0f, numeratorArea() },
                                                  std::tuple { c.denominatorDigits, 8.0f, denominatorArea() } })
        {
            const auto reference = referenceText (digits, boxY, body);
            EXPECT_GT (inkIn (reference, area), 10) << digits;
            EXPECT_TRUE (areaMatches (image, reference, area, name + "-digits-" + digits));
        }
    }
}
