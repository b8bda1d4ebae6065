/*
 * Binds value labels to the parameters of a real processor and checks what they show, whom they
 * notify, how they take the mouse and how they paint. Values go in through the host's route and
 * the label's text is read back; a change made on another thread shows only once the message loop
 * has run. The gesture test also records the parameter's events, to show that nothing reached the
 * host. The drawing test compares the label's pixels with a reference painted by plain Graphics
 * calls.
 */
#include "editor/EditorLook.h"
#include "editor/Tarrowind_Knob.h"
#include "editor/Tarrowind_Label.h"
#include "engine/ParameterIDs.h"
#include "tests/editor/support/EditorTestSupport.h"
#include "tests/editor/support/MagnifiedRendering.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace morvane::test;
using tarrowind::Tarrowind_Label;

namespace
{
// googletest builds a new fixture for each test, so a value set in one test never reaches the
// next.
class ValueLabelTest : public EditorTest
{
};

/** Counts the change notifications a label sends to its listeners. */
struct TextChangeCounter : juce::Label::Listener
{
    void labelTextChanged (juce::Label*) override { ++changes; }
    int changes = 0;
};

// The text as the framework draws a label's text (inside the default border of 1 by 5,
// as many lines as fit), but without any juce::Label: what a label drawn in this font,
// colour and justification must look like.
juce::Image textDrawnWithout (const juce::String& text, const juce::Font& font, juce::Colour colour,
                              juce::Rectangle<int> bounds, float scale)
{
    // The image starts fully transparent, as a component snapshot does. At scale 4 a label of 62
    // by 20 gives 248 by 80 pixels.
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) bounds.getWidth() * scale),
                       juce::roundToInt ((float) bounds.getHeight() * scale), true);
    juce::Graphics g (image);
    // From here on, positions and font sizes are in the label's own coordinates; only the pixels
    // are magnified.
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setColour (colour);
    g.setFont (font);
    const auto area = bounds.reduced (5, 1);
    // The line count is rounded down but stays at least 1: the 62 by 20 label leaves an area 18
    // high, so a font 14 high gets one line, and so would a font taller than the area. The final
    // 0.0f selects the framework's default limit for squeezing text.
    g.drawFittedText (text, area, juce::Justification::centred,
                      std::max (1, (int) ((float) area.getHeight() / font.getHeight())), 0.0f);
    return image;
}

// Walks the pixels of a alone, so both images must have the same size. The tests get this by using
// the label's bounds and one scale for both.
int largestChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            // The 8-bit channels are subtracted as int, so 10 against 250 gives -240 and counts as
            // 240. Alpha is included, so missing ink shows up as well as a wrong colour.
            for (const auto d : { p.getAlpha() - q.getAlpha(), p.getRed() - q.getRed(), p.getGreen() - q.getGreen(),
                                  p.getBlue() - q.getBlue() })
                largest = std::max (largest, std::abs (d));
        }
    return largest;
}
} // namespace

TEST_F (ValueLabelTest, TheLabelShowsTheParametersOwnTextOfTheSnappedValueFromItsConstruction)
{
    struct Case
    {
        const juce::String& id;
        float normalisedValue;
        const char* text;
    };
    // The last two cases are the snapping check: 0.2 and 0.22 are different normalised values, yet
    // both must read "4".
    const Case cases[] = {
        { ParameterIDs::range, 0.5f, "3.0 ms" },         { ParameterIDs::feedback, 0.875f, "+ 75.0 %" },
        { ParameterIDs::feedback, 0.0f, "- 100.0 %" },   { ParameterIDs::frequency, 0.5f, "0.00 Hz" },
        { ParameterIDs::stereo, 0.5f, "0.0 %" },         { ParameterIDs::level, 1.0f, "100.0 %" },
        { ParameterIDs::mix, 0.25f, "25.0 %" },          { ParameterIDs::rateNumerator, 23.0f / 31.0f, "+8" },
        { ParameterIDs::rateDenominator, 0.2f, "4" },    { ParameterIDs::rateDenominator, 0.22f, "4" },
    };

    for (const auto& c : cases)
    {
        parameter (c.id).setValueNotifyingHost (c.normalisedValue);
        // The label is created after the value was set and no message loop runs before the check,
        // so the text must come from the constructor itself.
        const Tarrowind_Label label (state, c.id);
        EXPECT_EQ (label.getText(), c.text) << c.id << " at " << c.normalisedValue;
    }
}

TEST_F (ValueLabelTest, TheLabelFollowsEveryChangeOnTheMessageThreadWithoutNotifyingItsListeners)
{
    Tarrowind_Label label (state, ParameterIDs::mix);
    tarrowind::Tarrowind_Knob knob (state, ParameterIDs::mix);
    TextChangeCounter counter;
    label.addListener (&counter);

    setRealValue (ParameterIDs::mix, 40.0f);
    EXPECT_EQ (label.getText(), "40.0 %");

    std::thread automation ([this] { setRealValue (ParameterIDs::mix, 60.0f); });
    // The value is set by the time the thread has joined, but this thread has dispatched no
    // messages yet, so the label must still show the old text.
    automation.join();
    EXPECT_EQ (label.getText(), "40.0 %");
    dispatchMessagesFor (50);
    EXPECT_EQ (label.getText(), "60.0 %");

    // The knob above it: 10 units up move Mix by 3 %.
    knob.mouseDown (mouseEventAt (knob, { 31, 31 }));
    // The y axis points down, so going from 31 to 21 is 10 units up, which takes Mix from 60 to 63
    // %.
    knob.mouseDrag (mouseEventAt (knob, { 31, 21 }));
    knob.mouseUp (mouseEventAt (knob, { 31, 21 }));
    EXPECT_EQ (label.getText(), "63.0 %");

    // By now the text has changed three times (40, 60 and 63 %) with the counter attached.
    EXPECT_EQ (counter.changes, 0);
    // The counter is declared last and so destroyed first; the label must not keep a pointer to
    // it.
    label.removeListener (&counter);
}

TEST_F (ValueLabelTest, ClicksDoubleClicksAndDragsOpenNoEditorAndChangeNothing)
{
    // Events go through the public base, as the framework delivers them.
    const juce::Point<float> inside { 31, 10 };
    const auto click = [&] (juce::Component& l)
    {
        l.mouseDown (mouseEventAt (l, inside));
        l.mouseUp (mouseEventAt (l, inside));
    };
    struct Case
    {
        const char* what;
        bool singleClickEditingSwitchedOn;
        std::function<void (juce::Component&)> gesture;
    };
    const Case cases[] = {
        { "click", false, click },
        { "double click", false, [&] (juce::Component& l)
          {
              click (l);
              // A double click arrives as a complete single click followed by a second press that
              // carries a click count of 2.
              l.mouseDown (mouseEventAt (l, inside, {}, 2));
              l.mouseDoubleClick (mouseEventAt (l, inside, {}, 2));
              l.mouseUp (mouseEventAt (l, inside, {}, 2));
          } },
        { "drag", false, [&] (juce::Component& l)
          {
              l.mouseDown (mouseEventAt (l, inside));
              // The drag ends at (35, -20), above the label's top edge, so the button is let go
              // outside it.
              l.mouseDrag (mouseEventAt (l, inside + juce::Point<float> (4, -30)));
              l.mouseUp (mouseEventAt (l, inside + juce::Point<float> (4, -30)));
          } },
        // Its mouse-up does nothing, so even single-click editing turned on opens nothing.
        { "click with single-click editing on", true, click },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Tarrowind_Label label (state, ParameterIDs::range);
        // At this size the gesture point (31, 10) is the centre of the label.
        label.setSize (62, 20);
        if (c.singleClickEditingSwitchedOn)
            label.setEditable (true, false);
        // On the screen, so that the framework's own handling would see the mouse inside.
        label.addToDesktop (0);
        label.setVisible (true);
        // Attached after the label is set up, so the recorder holds only what the gesture causes.
        ParameterRecorder host (parameter (ParameterIDs::range));

        c.gesture (label);
        // Gives anything the gesture may have posted to the message loop a chance to happen before
        // the checks.
        dispatchMessagesFor (10);

        EXPECT_EQ (label.getCurrentTextEditor(), nullptr);
        EXPECT_FALSE (label.isBeingEdited());
        EXPECT_EQ (label.getText(), "3.0 ms");
        EXPECT_TRUE (host.events.empty());
    }
}

TEST_F (ValueLabelTest, TheLabelDrawsItsTextCentredInTheValueFontAndGainsboro)
{
    Tarrowind_Label label (state, ParameterIDs::feedback);
    label.setSize (62, 20);
    // The reference image is drawn from this literal text, so a different text would make the
    // pixel comparison meaningless; the test stops here instead.
    ASSERT_EQ (label.getText(), "+ 75.0 %");

    EXPECT_EQ (label.getFont().getTypefacePtr(), tarrowind::valueFont().getTypefacePtr());
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), tarrowind::valueFont().getHeight());

    const auto scale = MagnifiedRendering::defaultScale;
    const auto drawn = snapshotOf (label, scale);
    const auto expected = textDrawnWithout ("+ 75.0 %", tarrowind::valueFont(), juce::Colours::gainsboro,
                                            label.getLocalBounds(), scale);
    // Allows for rounding in the blended glyph edges. The wrong font further down must differ by
    // more than 64, far outside this tolerance.
    EXPECT_LE (largestChannelDifference (drawn, expected), 8);

    // The comparison tells the fonts apart: the same text in the name labels' font differs.
    const auto inTheNameFont = textDrawnWithout ("+ 75.0 %", tarrowind::labelFont(), juce::Colours::gainsboro,
                                                 label.getLocalBounds(), scale);
    EXPECT_GT (largestChannelDifference (drawn, inTheNameFont), 64);
}
