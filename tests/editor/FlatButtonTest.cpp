// What the shape button and the text button share: made to act at the press, and drawn
// in their up or down colour by whether a mouse button is held on them.

#include "editor/EditorLook.h"
#include "editor/Tarrowind_ShapeButton.h"
#include "editor/Tarrowind_TextButton.h"
#include "tests/editor/support/DesktopMouse.h"
#include "tests/editor/support/EditorTestSupport.h"
#include "tests/editor/support/ImageInk.h"
#include "tests/editor/support/RepaintCounter.h"

#include <functional>
#include <memory>

using namespace morvane::test;
using namespace tarrowind;

namespace
{
const juce::Colour grey { 0xff808080u };

// The parameter of the suite: each test below runs once for each kind, with the factory giving a
// new button every time.
struct ButtonKind
{
    const char* name; // also the framework's button name and text
    juce::Colour defaultUpColour;
    std::function<std::unique_ptr<juce::Button>()> make; // with something to draw
};

const ButtonKind buttonKinds[] = {
    { "Shape", juce::Colour (0xffffffffu),
      []
      {
          auto button = std::make_unique<Tarrowind_ShapeButton>();
          button->setShape (Tarrowind_ShapeButton::roundedBox);
          // The conversion to the base pointer is spelled out because the lambda's return type is
          // deduced from it; moving hands over ownership.
          return std::unique_ptr<juce::Button> (std::move (button));
      } },
    { "Text", juce::Colour (0xffdcdcdcu),
      []
      {
          auto button = std::make_unique<Tarrowind_TextButton>();
          // Differs from the framework's button text, "Text", which the test of the defaults
          // expects to stay as it is.
          button->setDisplayText ("MIX");
          return std::unique_ptr<juce::Button> (std::move (button));
      } },
};

/** A button of each kind in a window of its own on the test display. */
class FlatButtonTest : public testing::TestWithParam<ButtonKind>
{
protected:
    // The button is 60 by 20 with a margin of 20 around it in the window, which leaves room to
    // drag off it. The window does not take ownership; the fixture's pointer keeps it.
    FlatButtonTest()
    {
        window.setBounds (40, 40, 120, 60);
        button->setBounds (20, 20, 60, 20);
        window.addAndMakeVisible (*button);
        button->onClick = [this] { ++clicks; };
    }

    testing::AssertionResult drawnIn (juce::Colour colour, const char* state)
    {
        return inkIs (snapshotOf (*button), colour, juce::String (GetParam().name) + "-" + state);
    }

    juce::Component window;
    std::unique_ptr<juce::Button> button = GetParam().make();
    DesktopMouse mouse { window };
    int clicks = 0;
};
} // namespace

TEST_P (FlatButtonTest, StartsWithItsClassDefaultsOnTheButtonItself)
{
    auto fresh = GetParam().make();
    EXPECT_EQ (fresh->getName(), GetParam().name);
    EXPECT_EQ (fresh->getButtonText(), GetParam().name);
    // Asks whether the colour is set on the button itself. findColour alone would not tell, as it
    // can also answer from a parent or the look and feel.
    EXPECT_TRUE (fresh->isColourSpecified (buttonUpColourId));
    EXPECT_TRUE (fresh->isColourSpecified (buttonDownColourId));
    EXPECT_EQ (fresh->findColour (buttonUpColourId), GetParam().defaultUpColour);
    EXPECT_EQ (fresh->findColour (buttonDownColourId), grey);
    EXPECT_TRUE (drawnIn (GetParam().defaultUpColour, "default"));
}

TEST_P (FlatButtonTest, FiresAtThePressAndNotAgainAtTheRelease)
{
    struct Listener : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++clicks; }
        int clicks = 0;
    } listener;
    // Both ways of hearing a click are counted, the onClick function and a registered listener,
    // each with its own counter.
    button->addListener (&listener);

    mouse.press (*button);
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (listener.clicks, 1);

    mouse.release();
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (listener.clicks, 1);
    // The listener is local and the button outlives it, so it must be taken off before the test
    // ends.
    button->removeListener (&listener);
}

TEST_P (FlatButtonTest, DrawsTheDownColourWhileAnyMouseButtonIsHeldOnIt)
{
    const auto up = juce::Colour (0xff52b4ebu);
    const auto down = juce::Colour (0xffe65758u);
    button->setColour (buttonUpColourId, up);
    button->setColour (buttonDownColourId, down);

    for (const auto mouseButton : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier,
                                    juce::ModifierKeys::middleButtonModifier })
    {
        SCOPED_TRACE (juce::ModifierKeys (mouseButton).getRawFlags());

        // Brings the pointer back onto the button, as the previous round released it outside, and
        // shows that hovering alone does not change the colour.
        mouse.moveTo (*button, { 5.0f, 5.0f });
        EXPECT_TRUE (drawnIn (up, "hovered"));

        mouse.press (*button, mouseButton);
        EXPECT_TRUE (drawnIn (down, "pressed"));

        // Left of and below the 60 by 20 button. The down colour depends on the held mouse button,
        // not on where the pointer is.
        mouse.moveTo (*button, { -15.0f, 30.0f });
        EXPECT_TRUE (drawnIn (down, "dragged-outside"));

        mouse.release();
        EXPECT_TRUE (drawnIn (up, "released"));
    }
    // One click for each of the three mouse buttons; releasing outside neither adds nor cancels
    // one.
    EXPECT_EQ (clicks, 3) << "every mouse button fires";
}

TEST_P (FlatButtonTest, IsDrawnAlikeEnabledAndDisabled)
{
    const auto enabled = snapshotOf (*button);
    button->setEnabled (false);

    EXPECT_TRUE (sameImage (snapshotOf (*button), enabled));
}

TEST_P (FlatButtonTest, RepaintsWhenAButtonItListensToClicks)
{
    juce::TextButton other;
    other.addListener (dynamic_cast<juce::Button::Listener*> (button.get()));
    // Counting begins before the click is triggered, so that only its effect is seen.
    const RepaintCounter repaints (*button);

    other.triggerClick();
    // triggerClick posts a message instead of clicking at once, so the loop has to run before the
    // listener is called.
    runMessageLoopUntil ([&] { return repaints.count() > 0; });

    EXPECT_EQ (repaints.count(), 1);
    other.removeListener (dynamic_cast<juce::Button::Listener*> (button.get()));
}

// Uses the kind's name as the suffix of each test name, so names must be unique and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P (BothKinds, FlatButtonTest, testing::ValuesIn (buttonKinds),
                          [] (const testing::TestParamInfo<ButtonKind>& kind) { return std::string (kind.param.name); });
