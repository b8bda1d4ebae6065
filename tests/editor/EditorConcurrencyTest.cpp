// Host automation of every parameter at full speed from several threads while the whole
// editor is open: during a drag, and while editors are closed and opened again. Run
// under ThreadSanitizer too (tests/presets/ThreadSanitizer.cmake).

#include "tests/editor/support/HostAutomation.h"
#include "tests/editor/support/ImageInk.h"
#include "tests/editor/support/PluginEditorTestSupport.h"

#include <string>
#include <vector>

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

/** A main component of its own, made now, so it took the parameters' current values
    when it was made. (A second plug-in editor is not what a host asks for: it gets the
    one that is open.) */
struct FreshMainComponent
{
    explicit FreshMainComponent (TarrowindTemplateAudioProcessor& processor) : main (processor, scaler) {}

    juce::Component owner;
    EditorScaler scaler { &owner };
    tarrowind::Tarrowind_Editor main;
};

/** How each child of main differs from the same child of other, in its control set,
    its text or its drawing; empty when they show the same. */
std::vector<std::string> differencesBetween (tarrowind::Tarrowind_Editor& main, tarrowind::Tarrowind_Editor& other)
{
    std::vector<std::string> differences;
    for (int i = 0; i < main.getNumChildComponents(); ++i)
    {
        auto& child = *main.getChildComponent (i);
        auto& otherChild = *other.getChildComponent (i);
        const auto where = "child " + std::to_string (i);

        if (child.isVisible() != otherChild.isVisible())
            differences.push_back (where + " is shown differently");
        if (! sameImage (snapshotOf (child), snapshotOf (otherChild)))
            differences.push_back (where + " draws differently");
        if (auto* label = dynamic_cast<juce::Label*> (&child);
            label != nullptr && label->getText() != dynamic_cast<juce::Label&> (otherChild).getText())
            differences.push_back (where + " reads " + label->getText().toStdString());
    }
    return differences;
}

class EditorConcurrencyTest : public PluginEditorTest
{
protected:
    /** Lets the message loop run until every child of the main component shows what the
        same child of a fresh one shows: the same control set, the same texts and the same
        drawing, the tempo written in both. */
    void expectSameAsAFreshMainComponentOnceDelivered (tarrowind::Tarrowind_Editor& main)
    {
        FreshMainComponent fresh (processor);
        auto& freshMain = fresh.main;
        ASSERT_EQ (main.getNumChildComponents(), freshMain.getNumChildComponents());

        // The tempo label is written at the first tick of each editor's timer.
        const auto tempoShown = [] (tarrowind::Tarrowind_Editor& m)
        { return dynamic_cast<juce::Label&> (sharedPlaceControlsOf (m).tempoLabel).getText().isNotEmpty(); };
        runMessageLoopUntil ([&]
        { return tempoShown (main) && tempoShown (freshMain) && differencesBetween (main, freshMain).empty(); });

        EXPECT_TRUE (tempoShown (main) && tempoShown (freshMain));
        EXPECT_EQ (differencesBetween (main, freshMain), std::vector<std::string>());
    }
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
    expectSameAsAFreshMainComponentOnceDelivered (main);
    rangeKnob.mouseUp (mouseEventAt (rangeKnob, mouse, buttons));

    EXPECT_TRUE (showsSyncedRateControls (main));
    expectSameAsAFreshMainComponentOnceDelivered (main);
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
    expectSameAsAFreshMainComponentOnceDelivered (main);
    EXPECT_TRUE (showsSyncedRateControls (main));
}
