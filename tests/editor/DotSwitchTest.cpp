/*
 * Checks a switch bound to one parameter: how it looks for a given value and width, and what it
 * reports to the host when pressed. The drawing tests magnify the component and probe points on
 * and beside its ring. The mouse tests hand events straight to the handlers and compare the
 * recorded sequence of gesture and value events. The last test changes the value on another thread
 * and needs the message loop to run before the new state can be seen.
 */
#include "editor/EditorLook.h"
#include "editor/Tarrowind_DotSwitch.h"
#include "engine/ParameterIDs.h"
#include "tests/editor/support/EditorTestSupport.h"
#include "tests/editor/support/MagnifiedRendering.h"

#include <optional>
#include <thread>
#include <vector>

using namespace morvane::test;
using tarrowind::Tarrowind_DotSwitch;
using Kind = ParameterRecorder::Event::Kind;

namespace
{
const juce::Colour transparent = juce::Colours::transparentBlack;

class DotSwitchTest : public EditorTest
{
protected:
    // The click count lets a test deliver the second press of a double click, which arrives as a
    // press with a count of 2.
    void press (juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
    {
        syncSwitch.mouseDown (mouseEventAt (syncSwitch, { 11, 11 }, modifiers, clicks));
    }

    void release() { syncSwitch.mouseUp (mouseEventAt (syncSwitch, { 11, 11 })); }

    float sync() { return parameter (ParameterIDs::sync).getValue(); }

    // Left without a size, since the mouse tests call its handlers directly; a test that renders
    // it has to size it first.
    Tarrowind_DotSwitch syncSwitch { state, ParameterIDs::sync };
};
} // namespace

TEST_F (DotSwitchTest, TheSwitchDrawsARingSizedByItsWidthFilledWhileTheValueIsNotZero)
{
    struct Case
    {
        const juce::String& id;
        float realValue;
        int width, height;
        // Empty where the case should show the colour the switch has by itself, which is then
        // expected to be gainsboro.
        std::optional<juce::Colour> colourSetOnTheInstance;
        bool drawnOn;
    };
    const Case cases[] = {
        { ParameterIDs::sync, 0.0f, 22, 22, std::nullopt, false },
        { ParameterIDs::sync, 1.0f, 22, 22, tarrowind::yellowGroupColour, true },
        { ParameterIDs::mix, 0.5f, 22, 22, tarrowind::yellowGroupColour, true },
        { ParameterIDs::sync, 1.0f, 40, 22, tarrowind::yellowGroupColour, true },
        { ParameterIDs::sync, 0.0f, 40, 22, std::nullopt, false },
    };

    for (const auto& c : cases)
    {
        setRealValue (c.id, c.realValue);
        // Built after the value is set, so each case also checks that a new switch starts from the
        // parameter's current value.
        Tarrowind_DotSwitch dotSwitch (state, c.id);
        dotSwitch.setSize (c.width, c.height);
        if (c.colourSetOnTheInstance)
            dotSwitch.setColour (tarrowind::switchDotColourId, *c.colourSetOnTheInstance);
        const auto colour = c.colourSetOnTheInstance.value_or (juce::Colours::gainsboro);
        const MagnifiedRendering rendering (dotSwitch, "switch-" + c.id + "-" + juce::String (c.width) + "-"
                                                           + (c.drawnOn ? "on" : "off"));
        SCOPED_TRACE (c.id + " at " + juce::String (c.realValue) + ", " + juce::String (c.width) + " wide");

        // The circle spans 5.5 to w - 5.5 in both directions, whatever the height; its
        // line, 2 thick, reaches from 4.5 to 6.5 on the left.
        const auto centre = (float) c.width / 2.0f;
        // At width 22 the probes are (4.8, 11), (11, 4.8), (17.2, 11) and (6.2, 11), all within
        // the line. The bottom of the ring is not probed: at width 40 the circle reaches down to
        // 34.5, below the component's height of 22.
        for (const auto ring : { juce::Point<float> (4.8f, centre), { centre, 4.8f }, { (float) c.width - 4.8f, centre },
                                 { 6.2f, centre } })
            EXPECT_TRUE (rendering.colourAt (ring, colour)) << "ring at " << ring.toString();
        // Just outside the line, which begins at 4.5; together with the probe at 4.8 this pins the
        // outer edge to within a pixel.
        EXPECT_TRUE (rendering.colourAt ({ 4.0f, centre }, transparent));

        EXPECT_TRUE (rendering.colourAt ({ centre, centre }, c.drawnOn ? colour : transparent));
        EXPECT_TRUE (rendering.colourAt ({ centre, 3.0f }, transparent));
        EXPECT_TRUE (rendering.colourAt ({ 2.0f, 2.0f }, transparent));
    }
}

TEST_F (DotSwitchTest, APressTogglesAtOnceInsideAGestureThatTheReleaseEnds)
{
    struct Case
    {
        const char* what;
        bool startsOn;
        int modifiers;
    };
    const Case cases[] = {
        { "off, left button", false, juce::ModifierKeys::leftButtonModifier },
        { "on, left button", true, juce::ModifierKeys::leftButtonModifier },
        { "off, right button with Shift, Alt and Ctrl", false,
          juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::shiftModifier
              | juce::ModifierKeys::altModifier | juce::ModifierKeys::ctrlModifier },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setRealValue (ParameterIDs::sync, c.startsOn ? 1.0f : 0.0f);
        // Created after the starting value is set, so that this change is not among the recorded
        // events, and anew for each case.
        ParameterRecorder host (parameter (ParameterIDs::sync));

        press (c.modifiers);
        // Read before the release, since the value must change at the press. The same check after
        // the release shows that it does not toggle back.
        EXPECT_EQ (sync(), c.startsOn ? 0.0f : 1.0f);

        // Dragging is not handled: nothing beyond the toggle at the press.
        for (const auto y : { 5.0f, -40.0f, 60.0f })
            syncSwitch.mouseDrag (mouseEventAt (syncSwitch, { 11, y }, c.modifiers));
        release();

        EXPECT_EQ (host.kinds(), (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::gestureEnd }));
        EXPECT_EQ (sync(), c.startsOn ? 0.0f : 1.0f);
    }
}

TEST_F (DotSwitchTest, ADoubleClickTogglesTwiceInTwoGestures)
{
    ParameterRecorder host (parameter (ParameterIDs::sync));

    press();
    release();
    press (juce::ModifierKeys::leftButtonModifier, 2);
    release();

    EXPECT_EQ (host.kinds(), (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::gestureEnd,
                                                  Kind::gestureBegin, Kind::value, Kind::gestureEnd }));
    // In the recorded order begin, value, end, begin, value, end, the two values stand at 1 and 4.
    EXPECT_EQ (host.events[1].normalisedValue, 1.0f);
    EXPECT_EQ (host.events[4].normalisedValue, 0.0f);
    EXPECT_EQ (sync(), 0.0f);
}

TEST_F (DotSwitchTest, AChangeFromAnotherThreadRedrawsTheSwitchWithoutAnyMouseAction)
{
    syncSwitch.setSize (22, 22);
    EXPECT_TRUE (MagnifiedRendering (syncSwitch, "switch-before-automation").colourAt ({ 11, 11 }, transparent));

    std::thread automation ([this] { setRealValue (ParameterIDs::sync, 1.0f); });
    // Joining first makes sure that the value has been written before messages are dispatched, so
    // the wait is only for the switch to catch up on the message thread.
    automation.join();
    dispatchMessagesFor (50);

    EXPECT_TRUE (MagnifiedRendering (syncSwitch, "switch-after-automation").colourAt ({ 11, 11 }, juce::Colours::gainsboro));
}
