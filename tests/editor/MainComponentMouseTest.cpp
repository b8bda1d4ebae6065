// Presses on the whole editor as a window on the display: which child a press reaches
// where children overlap, and what it does there.

#include "engine/ParameterIDs.h"
#include "tests/editor/support/DesktopMouse.h"
#include "tests/editor/support/OpenFileChooser.h"
#include "tests/editor/support/PluginEditorTestSupport.h"

using namespace morvane::test;

namespace
{
class MainComponentMouseTest : public PluginEditorTest
{
protected:
    /** A press and a release at a point of the main component. */
    void clickAt (juce::Point<float> position)
    {
        mouse.press (main, position);
        mouse.release();
    }

    /** A press in the upper half of the Frequency place and a drag upwards. */
    void dragInTheFrequencyPlace()
    {
        auto position = juce::Point<float> (195.0f, 230.0f);
        mouse.press (main, position);
        for (int step = 0; step < 4; ++step)
            mouse.moveTo (main, position -= { 0.0f, 10.0f });
        mouse.release();
    }

    OpenEditor editor = openEditor();
    tarrowind::Tarrowind_Editor& main = mainComponentOf (*editor);
    DesktopMouse mouse { *editor };
};
} // namespace

TEST_F (MainComponentMouseTest, TheTitleLiesOverTheLeftEndOfThePresetNameAndAPressThereDoesNothing)
{
    auto& title = labelWithText (main, "Morvane 2.1.0");
    auto& nameButton = *main.getChildComponent (0);
    ASSERT_EQ (nameButton.getX(), 150);

    // The two overlap from x 150 to 165 on the same line.
    for (const auto x : { 150.0f, 157.0f, 164.0f })
        EXPECT_EQ (main.getComponentAt (juce::Point<float> (x, 25.0f)), &title) << x;
    for (const auto x : { 165.0f, 249.0f })
        EXPECT_EQ (main.getComponentAt (juce::Point<float> (x, 25.0f)), &nameButton) << x;

    clickAt ({ 157.0f, 25.0f });
    dispatchMessagesFor (20);
    EXPECT_TRUE (OpenFileChooser::all().empty()) << "the title took the press";

    // Beside the title the same press reaches the name, which opens the load chooser.
    clickAt ({ 249.0f, 25.0f });
    auto chooser = OpenFileChooser::theOnlyOne();
    ASSERT_TRUE (chooser.isOpen());
    EXPECT_EQ (chooser.title(), "Load Preset");
    chooser.cancel();
    EXPECT_TRUE (chooser.waitUntilClosed());
}

TEST_F (MainComponentMouseTest, OnlyTheVisibleOfTheTwoKnobsInTheFrequencyPlaceTakesTheDrag)
{
    const auto controls = sharedPlaceControlsOf (main);
    ASSERT_EQ (controls.ratioKnob.getBounds(), controls.frequencyKnob.getBounds());
    const auto centre = controls.frequencyKnob.getBounds().toFloat().getCentre();

    auto& frequency = parameter (ParameterIDs::frequency);
    auto& numerator = parameter (ParameterIDs::rateNumerator);
    const auto frequencyBefore = frequency.getValue();
    const auto numeratorBefore = numerator.getValue();

    EXPECT_EQ (main.getComponentAt (centre), &controls.frequencyKnob);
    dragInTheFrequencyPlace();
    EXPECT_GT (frequency.getValue(), frequencyBefore);
    EXPECT_EQ (numerator.getValue(), numeratorBefore);

    // The switch, pressed, turns "Sync" on and the tempo-fraction knob takes the place.
    auto& sync = parameter (ParameterIDs::sync);
    clickAt ({ 251.0f, 243.0f });
    ASSERT_EQ (sync.getValue(), 1.0f);
    ASSERT_TRUE (showsSyncedRateControls (main));

    const auto frequencyAfterFirstDrag = frequency.getValue();
    EXPECT_EQ (main.getComponentAt (centre), &controls.ratioKnob);
    dragInTheFrequencyPlace();
    EXPECT_GT (numerator.getValue(), numeratorBefore);
    EXPECT_EQ (frequency.getValue(), frequencyAfterFirstDrag);
}
