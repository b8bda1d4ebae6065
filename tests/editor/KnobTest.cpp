/*
 * Renders a knob on its own or feeds it mouse events, then checks the painted colours and what the
 * host is told about the parameter. The painting tests put the parameter at a known value first,
 * paint the knob magnified and probe single points, with pointerCentre as an independent
 * calculation of where the dot must lie. The mouse tests call the knob's handlers directly through
 * press, drag and release, which share one running mouse position and button state. A
 * ParameterRecorder listens beside them, so gestures and value changes are checked as a sequence
 * as well as by their final value.
 */
#include "editor/EditorLook.h"
#include "editor/Tarrowind_Knob.h"
#include "engine/ParameterIDs.h"
#include "tests/editor/support/EditorTestSupport.h"
#include "tests/editor/support/MagnifiedRendering.h"

#include <cmath>
#include <thread>
#include <vector>

using namespace morvane::test;
using tarrowind::Tarrowind_Knob;
using Kind = ParameterRecorder::Event::Kind;

namespace
{
const juce::Colour transparent = juce::Colours::transparentBlack;

// Where the pointer dot's centre lies: at position 0 it is (20, h - 20), and it turns by
// position x 4.7 radians about the knob's centre, clockwise on the screen (y grows
// downwards), so from the lower left over the top towards the lower right.
juce::Point<float> pointerCentre (juce::Point<float> size, float position)
{
    // Worked for 62 x 62: the centre is (31, 31) and the start offset (-11, 11). At position 0.5
    // the angle is 2.35 radians and the dot lands near (30.9, 15.4), almost straight above the
    // centre; at position 1 it lands near (42.1, 41.9).
    const auto centre = size / 2.0f;
    const auto start = juce::Point<float> (20.0f, size.y - 20.0f) - centre;
    const auto angle = position * 4.7f;
    return centre + juce::Point<float> (start.x * std::cos (angle) - start.y * std::sin (angle),
                                        start.x * std::sin (angle) + start.y * std::cos (angle));
}

// Whether a point lies inside the body (inset 7) with room for a pointer dot around it.
bool wellInsideBody (juce::Point<float> point, juce::Point<float> size)
{
    const auto centre = size / 2.0f;
    // Body inset plus 5 units for the dot. For 62 x 62 this leaves an ellipse with half-axes of
    // 19, and the dot's orbit of about 15.6 fits inside. For 80 x 62 at position 1 the dot lies
    // 19.9 below the centre, more than 19, so the point is rejected.
    const auto margin = 7.0f + 5.0f;
    const auto dx = (point.x - centre.x) / (centre.x - margin);
    const auto dy = (point.y - centre.y) / (centre.y - margin);
    return dx * dx + dy * dy <= 1.0f;
}

class KnobPaintingTest : public EditorTest
{
};
} // namespace

TEST_F (KnobPaintingTest, AKnobUsedAloneDrawsInItsDefaultColours)
{
    // No value and no colours are set here, so both the default position, 0.5, and the fallback
    // colours show.
    Tarrowind_Knob knob (state, ParameterIDs::range);
    knob.setSize (62, 62);
    const MagnifiedRendering rendering (knob, "knob-defaults");

    EXPECT_TRUE (rendering.colourAt ({ 31.0f, 31.0f }, juce::Colours::gainsboro));
    EXPECT_TRUE (rendering.colourAt (pointerCentre ({ 62.0f, 62.0f }, 0.5f), juce::Colours::grey));
}

TEST_F (KnobPaintingTest, TheKnobDrawsItsPointerWhereTheParametersPositionTurnsIt)
{
    struct Case
    {
        const juce::String& id;
        float realValue;
        float position;
        juce::Point<float> size;
    };
    // The position is the normalised value, so every parameter at its start value puts
    // the pointer at the same place, whatever its range or curve.
    const Case cases[] = {
        { ParameterIDs::range, 0.0f, 0.0f, { 62, 62 } },    { ParameterIDs::feedback, -100.0f, 0.0f, { 62, 62 } },
        { ParameterIDs::range, 3.0f, 0.5f, { 62, 62 } },    { ParameterIDs::stereo, 0.0f, 0.5f, { 62, 62 } },
        { ParameterIDs::mix, 100.0f, 1.0f, { 62, 62 } },    { ParameterIDs::level, 100.0f, 1.0f, { 62, 62 } },
        { ParameterIDs::range, 6.0f, 1.0f, { 80, 62 } },    { ParameterIDs::range, 1.5f, 0.25f, { 62, 80 } },
    };

    for (const auto& c : cases)
    {
        // The parameter is set before the knob exists, so the knob has to take up the current
        // value when it is created instead of waiting for a change. The parameters outlive each
        // knob, and values from earlier cases stay in place.
        setRealValue (c.id, c.realValue);
        Tarrowind_Knob knob (state, c.id);
        knob.setSize ((int) c.size.x, (int) c.size.y);
        knob.setColour (tarrowind::knobBodyColourId, tarrowind::blueGroupColour);
        knob.setColour (tarrowind::knobPointerColourId, tarrowind::backgroundColour);
        const MagnifiedRendering rendering (knob, "knob-" + c.id + "-" + juce::String (c.position));
        SCOPED_TRACE (c.id + " at " + juce::String (c.realValue) + ", " + c.size.toString());

        const auto centre = pointerCentre (c.size, c.position);
        EXPECT_TRUE (rendering.colourAt (centre, tarrowind::backgroundColour));
        // The dot's centre is checked for all sizes, but its exact place is measured only where
        // the whole dot lies over the body. Both non-square cases fall outside that and skip the
        // measurement.
        if (wellInsideBody (centre, c.size))
        {
            // Finer than a pixel: 4.7 radians, not 3 pi / 2, puts the dot 0.19 units
            // further round at position 1.
            const auto dotArea = juce::Rectangle<float> (12.0f, 12.0f).withCentre (centre);
            EXPECT_LT (rendering.centreOfColour (tarrowind::backgroundColour, dotArea).getDistanceFrom (centre), 0.05f);
        }
        EXPECT_TRUE (rendering.colourAt (c.size / 2.0f, tarrowind::blueGroupColour));

        for (const auto elsewhere : { 0.0f, 0.5f, 1.0f })
        {
            const auto place = pointerCentre (c.size, elsewhere);
            // Comparing floats exactly works because 0, 0.5 and 1 are the very literals used in
            // the cases. Position 0.25 matches none of them, so there each place over the body
            // must show the plain body colour.
            if (elsewhere != c.position && wellInsideBody (place, c.size))
            {
                EXPECT_TRUE (rendering.colourAt (place, tarrowind::blueGroupColour)) << "no pointer at " << elsewhere;
            }
        }
    }
}

TEST_F (KnobPaintingTest, TheKnobDrawsItsEndMarksAndTheCentreTickOnlyWhenAsked)
{
    for (const auto withCentreTick : { false, true })
    {
        // A new knob for each pass, because setCentreTick takes no argument and this test has no
        // call that turns the tick off again.
        Tarrowind_Knob knob (state, ParameterIDs::feedback);
        knob.setSize (62, 62);
        if (withCentreTick)
            knob.setCentreTick();
        const MagnifiedRendering rendering (knob, withCentreTick ? "knob-centre-tick" : "knob-no-centre-tick");
        SCOPED_TRACE (withCentreTick ? "with centre tick" : "without centre tick");

        // Each mark is 2 across, just outside the body: at its centre the body colour, a
        // little further out nothing.
        EXPECT_TRUE (rendering.colourAt ({ 10.0f, 50.0f }, juce::Colours::gainsboro));
        EXPECT_TRUE (rendering.colourAt ({ 52.0f, 50.0f }, juce::Colours::gainsboro));
        EXPECT_TRUE (rendering.colourAt ({ 10.0f, 53.5f }, transparent));
        EXPECT_TRUE (rendering.colourAt ({ 52.0f, 53.5f }, transparent));
        EXPECT_TRUE (rendering.colourAt ({ 31.0f, 2.0f }, withCentreTick ? juce::Colours::gainsboro : transparent));
        // Three units left of the tick's centre must stay empty in both passes, which bounds the
        // tick's width; the next probe does the same for the corner outside the round body.
        EXPECT_TRUE (rendering.colourAt ({ 28.0f, 2.0f }, transparent));
        EXPECT_TRUE (rendering.colourAt ({ 3.0f, 3.0f }, transparent));
    }
}

namespace
{
/** A Range knob (linear, 0 to 6, so the position is the value divided by 6) driven with
    mouse events as the framework delivers them. */
class KnobMouseTest : public EditorTest
{
protected:
    // One mouse move relative to the last position. Upwards is positive, the opposite of screen y,
    // so that a positive step raises the value.
    struct DragStep
    {
        float upwards;
        juce::ModifierKeys modifiers = {};
        float sideways = 0.0f;
    };

    void press (juce::ModifierKeys modifiers = {}, int clicks = 1)
    {
        // The handler is called directly, with no hit test, so the knob needs no size unless a
        // test renders it. The held button is merged into the modifiers, as a real event carries
        // both.
        knob.mouseDown (mouseEventAt (knob, mouse, modifiers.withFlags (buttons), clicks));
    }

    void drag (const DragStep& step)
    {
        // The position accumulates over the steps, so the knob sees absolute positions as from a
        // real mouse and has to work out the differences itself.
        mouse += { step.sideways, -step.upwards };
        knob.mouseDrag (mouseEventAt (knob, mouse, step.modifiers.withFlags (buttons)));
    }

    void release() { knob.mouseUp (mouseEventAt (knob, mouse, buttons)); }

    void startAt (float position)
    {
        // Range ends at 6, so position 0.1 is written as the real value 0.6. The mouse goes back
        // to the middle as well, so a case does not start from where the previous drag ended.
        setRealValue (ParameterIDs::range, 6.0f * position);
        mouse = { 31.0f, 31.0f };
    }

    // Read from the parameter, not from the knob: this is the value the host sees.
    float position() { return parameter (ParameterIDs::range).getValue(); }

    Tarrowind_Knob knob { state, ParameterIDs::range };
    juce::Point<float> mouse { 31.0f, 31.0f };
    int buttons = juce::ModifierKeys::leftButtonModifier;
};

const auto shift = juce::ModifierKeys::shiftModifier;
const auto alt = juce::ModifierKeys::altModifier;
} // namespace

TEST_F (KnobMouseTest, DraggingMovesTheValueByTheStepPerUnitOfVerticalMovementInOneGesture)
{
    struct Case
    {
        const char* what;
        float start;
        std::vector<DragStep> steps;
        float expected;
        int buttons = juce::ModifierKeys::leftButtonModifier;
    };
    // The step is 0.003 of the range per unit, or 0.0003 with Shift. The mixed Shift case adds 50
    // x 0.003, 500 x 0.0003 and 50 x 0.003, three times 0.15, to 0.5 and ends at 0.95. Past the
    // top, the position is held at 1, so moving back 10 units gives 0.97 at once.
    const Case cases[] = {
        { "up raises", 0.5f, { { 100 } }, 0.8f },
        { "down lowers", 0.5f, { { -100 } }, 0.2f },
        { "333.3 units cover the range", 0.0f, { { 333.3f } }, 1.0f },
        { "Shift gives a tenth of the step", 0.5f, { { 1000, shift } }, 0.8f },
        { "Shift counts from the event on which it is held", 0.5f, { { 50 }, { 500, shift }, { 50 } }, 0.95f },
        { "past the top, then back without dead travel", 0.5f, { { 300 }, { -10 } }, 0.97f },
        { "past the bottom, then back without dead travel", 0.5f, { { -300 }, { 10 } }, 0.03f },
        { "Alt pressed during a drag changes nothing", 0.5f, { { 50 }, { 50, alt } }, 0.8f },
        { "sideways movement is ignored", 0.5f, { { 0, {}, 80 }, { 100, {}, -40 } }, 0.8f },
        { "any mouse button drags", 0.5f, { { 100 } }, 0.8f, juce::ModifierKeys::rightButtonModifier },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startAt (c.start);
        buttons = c.buttons;
        // Created after startAt, so the write that sets the start value is not among the recorded
        // events.
        ParameterRecorder host (parameter (ParameterIDs::range));

        press();
        for (const auto& step : c.steps)
            drag (step);
        release();

        EXPECT_NEAR (position(), c.expected, 1e-3f);
        EXPECT_EQ (host.count (Kind::gestureBegin), 1);
        EXPECT_EQ (host.count (Kind::gestureEnd), 1);
        // At least a begin, one value and an end. It is an assertion because front and back must
        // not be called on an empty list.
        ASSERT_GE (host.events.size(), 3u);
        EXPECT_EQ (host.events.front().kind, Kind::gestureBegin);
        EXPECT_EQ (host.events.back().kind, Kind::gestureEnd);
    }
}

TEST_F (KnobMouseTest, AResetPressSetsTheDefaultInsideItsGestureAndIgnoresDraggingUntilRelease)
{
    struct Case
    {
        const char* what;
        juce::ModifierKeys modifiers;
        int clicks;
        std::vector<Kind> expected;
    };
    // A double click reaches the knob as two presses; only the second one resets.
    const Case cases[] = {
        { "Alt click", alt, 1, { Kind::gestureBegin, Kind::value, Kind::gestureEnd } },
        { "double click", {}, 2,
          { Kind::gestureBegin, Kind::gestureEnd, Kind::gestureBegin, Kind::value, Kind::gestureEnd } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startAt (0.1f);
        ParameterRecorder host (parameter (ParameterIDs::range));

        if (c.clicks == 2)
        {
            press();
            release();
            // The first press and release of a double click must leave the value alone; it shows
            // up in the recording as an empty gesture.
            EXPECT_FLOAT_EQ (position(), 0.1f);
        }
        press (c.modifiers, c.clicks);
        EXPECT_FLOAT_EQ (position(), 0.5f);

        // Moves after a reset press, with or without the modifier still held, must neither change
        // the value nor add events. The expected lists therefore hold a single value event.
        drag ({ 100, c.modifiers });
        drag ({ -50 });
        release();

        EXPECT_FLOAT_EQ (position(), 0.5f);
        EXPECT_EQ (host.kinds(), c.expected);

        // The release ends the reset: the next press drags again.
        press();
        drag ({ 10 });
        release();
        EXPECT_NEAR (position(), 0.53f, 1e-4f);
    }
}

TEST_F (KnobMouseTest, ADragStepThatLeavesASteppedValueUnchangedSendsNothingButStillCounts)
{
    // 1 to 16 in 15 steps: the default 4 lies at 0.2, and 10 units (0.03) stay below half
    // a step while 20 units cross it.
    Tarrowind_Knob denominatorKnob (state, ParameterIDs::rateDenominator);
    auto& denominator = parameter (ParameterIDs::rateDenominator);
    ParameterRecorder host (denominator);

    denominatorKnob.mouseDown (mouseEventAt (denominatorKnob, { 31, 31 }));
    // At 0.23 the value is 3.45 steps above 1, which rounds to 3 and stays at 4.
    denominatorKnob.mouseDrag (mouseEventAt (denominatorKnob, { 31, 21 }));
    EXPECT_EQ (host.kinds(), (std::vector<Kind> { Kind::gestureBegin }));

    // The second move has to count from the unrounded 0.23 to reach 0.26, which is 3.9 steps and
    // becomes 5. Counting from the snapped 0.2 would arrive at 0.23 again and never leave 4.
    denominatorKnob.mouseDrag (mouseEventAt (denominatorKnob, { 31, 11 }));
    denominatorKnob.mouseUp (mouseEventAt (denominatorKnob, { 31, 11 }));

    EXPECT_EQ (host.kinds(), (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::gestureEnd }));
    EXPECT_FLOAT_EQ (denominator.convertFrom0to1 (denominator.getValue()), 5.0f);
}

TEST_F (KnobMouseTest, DuringADragThePointerFollowsTheHostAndTheNextDragStepContinuesFromThere)
{
    knob.setSize (62, 62);
    startAt (0.5f);
    press();
    drag ({ 10 });

    // Automation arrives from another thread and reaches the knob on the message loop.
    std::thread automation ([this] { setRealValue (ParameterIDs::range, 1.2f); });
    // Joining first makes sure the write has finished before messages are dispatched; the wait
    // then gives the knob time to receive it.
    automation.join();
    dispatchMessagesFor (50);

    const MagnifiedRendering rendering (knob, "knob-following-the-host");
    EXPECT_TRUE (rendering.colourAt (pointerCentre ({ 62, 62 }, 0.2f), juce::Colours::grey));
    // The place the drag itself had reached, 0.5 + 0.03, must show plain body again.
    EXPECT_TRUE (rendering.colourAt (pointerCentre ({ 62, 62 }, 0.53f), juce::Colours::gainsboro));

    drag ({ 10 });
    release();
    // 0.2 from the host plus 0.03 from the drag. A knob that kept its own position from before the
    // automation would end at 0.56.
    EXPECT_NEAR (position(), 0.23f, 1e-4f);
}
