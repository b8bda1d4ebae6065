// Host automation of every parameter at full speed from several threads while the whole
// editor is open: during a drag, and while editors are closed and opened again. Run
// under ThreadSanitizer too (tests/support/ThreadSanitizer.cmake).

#include "tests/editor/support/HostAutomation.h"
#include "tests/editor/support/PluginEditorTestSupport.h"

using namespace morvane::test;

namespace
{
constexpr int automationThreads = 4;
constexpr int automationRounds = 400;
// Long enough for messages posted before it to be delivered, where nothing must follow.
constexpr int enoughForPendingMessagesMs = 100;

/** The values the last automation leaves, by host index: away from the defaults, and
    "Sync" on. */
float finalValue (int index)
{
    return (float) (index + 1) / 11.0f;
}

/** Other values, with "Sync" off, for an editor that closes before they arrive. */
float valueNotDelivered (int index)
{
    return (float) (9 - index) / 23.0f;
}

class EditorConcurrencyTest : public PluginEditorTest
{
};
} // namespace

TEST_F (EditorConcurrencyTest, AutomationOfEveryParameterDuringADragEndsWithTheControlsOnTheFinalValues)
{
    const auto editor = openEditor();
    auto& main = mainComponentOf (*editor);
    auto& rangeKnob = *main.getComponentAt (juce::Point<int> (59, 243));
    ASSERT_NE (dynamic_cast<tarrowind::Tarrowind_Knob*> (&rangeKnob), nullptr);

    // The drag goes up and down through the whole automation, and the last values come
    // from a host thread while it is still under way.
    const auto buttons = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    juce::Point<float> mouse { 31.0f, 31.0f };
    rangeKnob.mouseDown (mouseEventAt (rangeKnob, mouse, buttons));
    {
        HostAutomation automation (processor, automationThreads, automationRounds);
        for (int step = 0; ! automation.finished(); ++step)
        {
            mouse.y += (step / 20) % 2 == 0 ? -1.0f : 1.0f;
            rangeKnob.mouseDrag (mouseEventAt (rangeKnob, mouse, buttons));
            dispatchMessagesFor (1);
        }
    }
    HostAutomation::setAllFromAnotherThread (processor, finalValue);
    expectSameAsAFreshMainComponent (processor, main);
    rangeKnob.mouseUp (mouseEventAt (rangeKnob, mouse, buttons));

    EXPECT_TRUE (showsSyncedRateControls (main));
    expectSameAsAFreshMainComponent (processor, main);
}

TEST_F (EditorConcurrencyTest, EditorsClosedWhileOtherThreadsAutomateLeaveNothingBehind)
{
    {
        // Each editor closes with updates from the threads still to come.
        HostAutomation automation (processor, automationThreads, automationRounds);
        for (int opening = 0; opening < 10 || ! automation.finished(); ++opening)
        {
            const auto editor = openEditor();
            dispatchMessagesFor (1);
        }
    }

    // One more closes with values from a thread that has ended not yet delivered.
    auto closing = openEditor();
    HostAutomation::setAllFromAnotherThread (processor, valueNotDelivered);
    closing.reset();
    dispatchMessagesFor (enoughForPendingMessagesMs);

    // The next editor follows the last automation.
    const auto editor = openEditor();
    HostAutomation::setAllFromAnotherThread (processor, finalValue);

    auto& main = mainComponentOf (*editor);
    expectSameAsAFreshMainComponent (processor, main);
    EXPECT_TRUE (showsSyncedRateControls (main));
}
