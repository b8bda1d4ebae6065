// The main component: its children in the layout's order with their bounds, colours,
// fonts, texts and visibility; the switch between the two control sets; the tempo label.

#include "editor/EditorLook.h"
#include "tests/editor/support/MagnifiedRendering.h"
#include "tests/editor/support/PluginEditorTestSupport.h"
#include "tests/editor/support/RepaintCounter.h"
#include "tests/editor/support/VisibilityLog.h"

#include <limits>
#include <memory>
#include <set>
#include <vector>

using namespace morvane::test;

namespace
{
using tarrowind::Tarrowind_ShapeButton;

const auto grey = juce::Colours::grey;
const auto gainsboro = juce::Colours::gainsboro;
const auto blue = tarrowind::blueGroupColour;
const auto yellow = tarrowind::yellowGroupColour;
const auto red = tarrowind::redGroupColour;
const auto centred = juce::Justification::centred;
const auto textColour = juce::Label::textColourId;

/** One child of the main component as the layout must leave it. */
struct ChildRow
{
    // The kind selects the class that isOfKind expects and how the layout test reads the remaining
    // fields. Plain labels and value labels are separate kinds because their text is checked
    // differently.
    enum Kind { textButton, shapeButton, canvas, knob, ratioKnob, dotSwitch, label, valueLabel };

    Kind kind;
    // Identifies the row in failure messages and in the sets of redrawn children, so it has to be
    // unique within the table.
    juce::String name;
    juce::Rectangle<int> bounds;
    // Pairs of colour ID and expected colour. For a knob the body colour must come first, because
    // the centre tick check takes the front entry as the tick's colour.
    std::vector<std::pair<int, juce::Colour>> colours;
    bool visible = true;
    juce::String text;                          // a plain label's text; a value label's parameter
    // Kept as a function and called only while a test runs, so filling the table during static
    // initialisation creates no font. The layout test calls it without a null check for a child
    // that is a juce::Label, so label rows must set it.
    const juce::Font& (*font)() = nullptr;      // both kinds of label
    juce::Justification justification = centred;
    int shape = -1;                             // shape buttons
    bool centreTick = false;                    // knobs

    // Returns a changed copy, so a row can be written like its visible neighbours and marked at
    // the end of its line.
    ChildRow hidden() const
    {
        auto row = *this;
        row.visible = false;
        return row;
    }
};

// A negative icon selects the text button, as for the preset name with -1. The number is also
// stored as the shape, but the layout test compares shapes only for shape buttons.
ChildRow presetButton (const char* name, juce::Rectangle<int> bounds, int icon)
{
    return { icon < 0 ? ChildRow::textButton : ChildRow::shapeButton, name, bounds,
             { { tarrowind::buttonUpColourId, gainsboro }, { tarrowind::buttonDownColourId, grey } },
             true, {}, nullptr, centred, icon };
}

// Unlike the preset bar's buttons, these are grey when up and gainsboro when pressed.
ChildRow cornerButton (const char* name, juce::Rectangle<int> bounds, int icon)
{
    return { ChildRow::shapeButton, name, bounds,
             { { tarrowind::buttonUpColourId, grey }, { tarrowind::buttonDownColourId, gainsboro } },
             true, {}, nullptr, centred, icon };
}

// The pointer takes the editor's background colour, so it looks like a hole in the body. Body
// first, pointer second: the tick check depends on that order.
ChildRow knob (const char* name, juce::Rectangle<int> bounds, juce::Colour group, bool centreTick)
{
    return { ChildRow::knob, name, bounds,
             { { tarrowind::knobBodyColourId, group }, { tarrowind::knobPointerColourId, tarrowind::backgroundColour } },
             true, {}, nullptr, centred, -1, centreTick };
}

// For children with one colour to check. The tempo-fraction knob goes through here too, so only
// its body colour is compared and it is not rendered for a tick.
ChildRow control (ChildRow::Kind kind, const char* name, juce::Rectangle<int> bounds, int colourId, juce::Colour colour)
{
    return { kind, name, bounds, { { colourId, colour } }, true, {}, nullptr, centred, -1, false };
}

// The prefix in the name keeps the label "Range" apart from the other rows for that parameter. The
// tempo label starts without text, so its row is named by the prefix alone.
ChildRow label (const char* text, juce::Rectangle<int> bounds, juce::Colour colour, const juce::Font& (*font)(),
                juce::Justification justification = centred)
{
    return { ChildRow::label, juce::String ("label ") + text, bounds, { { textColour, colour } }, true, text, font, justification };
}

// The text field holds the parameter's ID, not the words on screen. The tests turn it into the
// current value text with textOf, so the table needs no formatted values.
ChildRow valueLabel (const juce::String& parameterID, juce::Rectangle<int> bounds, juce::Colour colour)
{
    return { ChildRow::valueLabel, "value of " + parameterID, bounds, { { textColour, colour } }, true, parameterID,
             tarrowind::valueFont };
}

// Names for the last argument of knob, so that a table row reads without looking up what a bare
// true or false means.
constexpr bool tick = true;
constexpr bool noTick = false;

// Back to front, with "Sync" off. The preset bar adds its buttons first, so they lie
// lowest; the title is added later and lies over the left end of the preset name.
const ChildRow layoutRows[] = {
    presetButton ("preset name", { 150, 15, 198, 20 }, -1),
    presetButton ("previous preset", { 387, 16, 20, 20 }, Tarrowind_ShapeButton::leftChevron),
    presetButton ("next preset", { 412, 16, 20, 20 }, Tarrowind_ShapeButton::rightChevron),
    presetButton ("load preset", { 437, 16, 20, 20 }, Tarrowind_ShapeButton::roundedBox),
    presetButton ("save preset", { 464, 16, 20, 20 }, Tarrowind_ShapeButton::plusSign),
    cornerButton ("zoom out", { 0, 0, 20, 20 }, Tarrowind_ShapeButton::topLeftCorner),
    cornerButton ("zoom in", { 478, 310, 20, 20 }, Tarrowind_ShapeButton::bottomRightCorner),
    label ("Morvane 2.1.0", { 15, 15, 150, 20 }, grey, tarrowind::titleFont, juce::Justification::left),
    control (ChildRow::canvas, "display", { 0, 70, 498, 108 }, tarrowind::canvasWaveColourId, blue),
    knob ("Range knob", { 28, 212, 62, 62 }, blue, noTick),
    label ("Range", { 28, 273, 62, 20 }, blue, tarrowind::labelFont),
    valueLabel ("Range", { 28, 287, 62, 20 }, blue),
    knob ("Feedback knob", { 96, 212, 62, 62 }, blue, tick),
    label ("Feedback", { 96, 273, 62, 20 }, blue, tarrowind::labelFont),
    valueLabel ("Feedback", { 96, 287, 62, 20 }, blue),
    knob ("Frequency knob", { 164, 212, 62, 62 }, yellow, tick),
    label ("Frequency", { 164, 273, 62, 20 }, yellow, tarrowind::labelFont),
    valueLabel ("Frequency", { 164, 287, 62, 20 }, yellow),
    control (ChildRow::ratioKnob, "tempo-fraction knob", { 164, 212, 62, 62 }, tarrowind::knobBodyColourId, yellow).hidden(),
    label ("Rate", { 164, 273, 62, 20 }, yellow, tarrowind::labelFont).hidden(),
    label ("", { 164, 287, 62, 20 }, yellow, tarrowind::valueFont).hidden(),
    control (ChildRow::dotSwitch, "Sync switch", { 240, 232, 22, 22 }, tarrowind::switchDotColourId, yellow),
    label ("Sync", { 220, 273, 62, 20 }, yellow, tarrowind::labelFont),
    knob ("Stereo knob", { 276, 212, 62, 62 }, yellow, tick),
    label ("Stereo", { 276, 273, 62, 20 }, yellow, tarrowind::labelFont),
    valueLabel ("Stereo", { 276, 287, 62, 20 }, yellow),
    knob ("Level knob", { 344, 212, 62, 62 }, red, noTick),
    label ("Output", { 344, 273, 62, 20 }, red, tarrowind::labelFont),
    valueLabel ("Level", { 344, 287, 62, 20 }, red),
    knob ("Mix knob", { 412, 212, 62, 62 }, red, noTick),
    label ("Mix", { 412, 273, 62, 20 }, red, tarrowind::labelFont),
    valueLabel ("Mix", { 412, 287, 62, 20 }, red),
};

/** Whether the child is of the kind the row names. */
bool isOfKind (juce::Component& child, ChildRow::Kind kind)
{
    // Looked up before the switch because two cases need it: a value label must be of this class,
    // and a plain label must be a juce::Label that is not.
    const auto* valueLabel = dynamic_cast<tarrowind::Tarrowind_Label*> (&child);
    switch (kind)
    {
        case ChildRow::textButton: return dynamic_cast<tarrowind::Tarrowind_TextButton*> (&child) != nullptr;
        case ChildRow::shapeButton: return dynamic_cast<Tarrowind_ShapeButton*> (&child) != nullptr;
        case ChildRow::canvas: return dynamic_cast<tarrowind::Tarrowind_Canvas*> (&child) != nullptr;
        case ChildRow::knob: return dynamic_cast<tarrowind::Tarrowind_Knob*> (&child) != nullptr;
        case ChildRow::ratioKnob: return dynamic_cast<tarrowind::Tarrowind_RatioKnob*> (&child) != nullptr;
        case ChildRow::dotSwitch: return dynamic_cast<tarrowind::Tarrowind_DotSwitch*> (&child) != nullptr;
        case ChildRow::label: return dynamic_cast<juce::Label*> (&child) != nullptr && valueLabel == nullptr;
        case ChildRow::valueLabel: return valueLabel != nullptr;
    }
    // Reached only for a number outside the enumeration; the cases above all return.
    return false;
}

// The members depend on one another and are initialised in the order they are declared: the editor
// is opened first, main refers into it, sharedPlace is found in main, and tempoLabel is taken from
// sharedPlace. Moving one above its source would read an uninitialised member.
class MainComponentTest : public PluginEditorTest
{
protected:
    OpenEditor editor = openEditor();
    tarrowind::Tarrowind_Editor& main = mainComponentOf (*editor);

    SharedPlaceControls sharedPlace = sharedPlaceControlsOf (main);

    /** The parameter's own text of its current value, as a value label shows it. */
    juce::String textOf (const juce::String& parameterID)
    {
        const auto& p = parameter (parameterID);
        // 100 is the maximum text length passed to the parameter, ample for a short value with its
        // unit.
        return p.getText (p.getValue(), 100);
    }
    // A cast to a reference throws if the component is not a label, so the test fails while it is
    // being set up and not later on a null pointer.
    juce::Label& tempoLabel = dynamic_cast<juce::Label&> (sharedPlace.tempoLabel);
};
} // namespace

TEST_F (MainComponentTest, ChildrenFollowTheLayoutInOrderWithTheirLook)
{
    EXPECT_EQ (main.getBounds(), juce::Rectangle<int> (0, 0, 498, 330));
    // Must stop the test on a mismatch: the loop uses the child index to read the table, and one
    // child too many would read past its end.
    ASSERT_EQ (main.getNumChildComponents(), (int) std::size (layoutRows));

    // The child index is the z-order, back to front.
    for (int i = 0; i < main.getNumChildComponents(); ++i)
    {
        const auto& row = layoutRows[i];
        SCOPED_TRACE (juce::String ("child ") + juce::String (i) + ", " + row.name);
        auto& child = *main.getChildComponent (i);

        // Also stops the test, since the checks below choose what to compare by the child's real
        // class while the row was filled in for its kind.
        ASSERT_TRUE (isOfKind (child, row.kind));
        EXPECT_EQ (child.getBounds(), row.bounds);
        EXPECT_EQ (child.isVisible(), row.visible);
        for (const auto& [colourId, colour] : row.colours)
            EXPECT_EQ (child.findColour (colourId), colour) << "colour 0x" << juce::String::toHexString (colourId);

        if (auto* l = dynamic_cast<juce::Label*> (&child))
        {
            // For example, the row "value of Range" holds the ID "Range" and is compared with that
            // parameter's formatted value, while the plain label "Range" is compared with the word
            // itself.
            EXPECT_EQ (l->getText(), row.kind == ChildRow::valueLabel ? textOf (row.text) : row.text);
            EXPECT_TRUE (l->getFont() == row.font()) << l->getFont().getHeight() << " px";
            EXPECT_EQ (l->getJustificationType(), row.justification);
        }
        if (auto* b = dynamic_cast<Tarrowind_ShapeButton*> (&child))
        {
            EXPECT_EQ (b->getShape(), row.shape);
        }
        if (auto* b = dynamic_cast<tarrowind::Tarrowind_TextButton*> (&child))
        {
            // The name shown by a newly opened editor, before a preset has been chosen.
            EXPECT_EQ (b->getDisplayText(), "Default");
        }
        if (row.kind == ChildRow::knob)
        {
            // The tick is the only thing a knob draws at its top centre.
            const MagnifiedRendering rendering (child, "layout-" + row.name.replaceCharacter (' ', '-'));
            const auto& body = row.colours.front().second;
            // With a tick the point (31, 2) has the group's colour; without one it stays
            // transparent, as it lies above the body.
            EXPECT_TRUE (rendering.colourAt ({ 31.0f, 2.0f }, row.centreTick ? body : juce::Colours::transparentBlack));
        }
    }
}

TEST_F (MainComponentTest, AChangeOfEachParameterRedrawsJustTheChildrenBoundToIt)
{
    // "Sync" also switches the control sets, which redraws them; its switch is pressed
    // in MainComponentMouseTest.
    const struct
    {
        const char* id;
        float realValue;
        // The complete set, compared for equality: a bound child that stays still fails the test,
        // and so does an unrelated one that redraws. The tempo-fraction knob is expected even
        // though it is hidden while "Sync" is off.
        std::set<juce::String> redrawn;
    } cases[] = {
        { "Range", 4.5f, { "Range knob", "value of Range", "display" } },
        { "Feedback", -40.0f, { "Feedback knob", "value of Feedback" } },
        { "Frequency", 7.0f, { "Frequency knob", "value of Frequency", "display" } },
        { "RateNumerator", 3.0f, { "tempo-fraction knob", "display" } },
        { "RateDenominator", 8.0f, { "tempo-fraction knob", "display" } },
        { "Stereo", 25.0f, { "Stereo knob", "value of Stereo" } },
        { "Level", 80.0f, { "Level knob", "value of Level" } },
        { "Mix", 30.0f, { "Mix knob", "value of Mix" } },
    };

    // One counter for each child, in child order, so that index i here is row i of the table.
    // Holding them by pointer keeps a counter's address fixed while the vector grows.
    std::vector<std::unique_ptr<RepaintCounter>> counters;
    for (auto* child : main.getChildren())
        counters.push_back (std::make_unique<RepaintCounter> (*child));

    for (const auto& c : cases)
    {
        // Drops the redraws of opening the editor and of the previous case, so what is counted
        // below belongs to this change alone.
        for (auto& counter : counters)
            counter->reset();

        // The counts are read right after this call; the loop itself dispatches no messages in
        // between.
        setRealValue (c.id, c.realValue);

        std::set<juce::String> redrawn;
        // Only whether a child was redrawn matters, not how often, so several repaints for one
        // change are accepted.
        for (size_t i = 0; i < counters.size(); ++i)
            if (counters[i]->count() > 0)
                redrawn.insert (layoutRows[i].name);
        EXPECT_EQ (redrawn, c.redrawn) << c.id;
    }

    // The cases above have changed the parameter of each value label, so this shows that the
    // redraws came with new text and not with the old one painted again.
    for (int i = 0; i < main.getNumChildComponents(); ++i)
        if (const auto& row = layoutRows[i]; row.kind == ChildRow::valueLabel)
        {
            EXPECT_EQ (dynamic_cast<juce::Label&> (*main.getChildComponent (i)).getText(), textOf (row.text)) << row.name;
        }
}

TEST_F (MainComponentTest, TheTwoSetsHideFirstAndShowAfterwardsInTheirOrder)
{
    // Records visibility changes of all six components in one list, which is what makes the order
    // between different components testable.
    VisibilityLog log;
    const struct
    {
        juce::Component& component;
        const char* name;
    } watched[] = {
        { sharedPlace.frequencyKnob, "Frequency knob" }, { sharedPlace.frequencyNameLabel, "Frequency" },
        { sharedPlace.frequencyValueLabel, "Frequency value" }, { sharedPlace.ratioKnob, "tempo-fraction knob" },
        { sharedPlace.rateNameLabel, "Rate" }, { sharedPlace.tempoLabel, "tempo" },
    };
    for (const auto& w : watched)
        log.watch (w.component, w.name);

    // Called directly, not through the "Sync" parameter. The editor opens with the frequency set
    // visible, so the first call changes all six components and the second changes them all back,
    // giving twelve entries.
    main.showSyncedRateControls();
    main.showFrequencyControls();

    // These build the expected entries with the log's own helper, so they have the same form as
    // the recorded ones.
    const auto hidden = [&] (const juce::Component& c) { return log.changeOnMessageThread (c, false); };
    const auto shown = [&] (const juce::Component& c) { return log.changeOnMessageThread (c, true); };
    const auto& s = sharedPlace;
    const std::vector<VisibilityLog::Entry> expected {
        hidden (s.frequencyKnob), hidden (s.frequencyNameLabel), hidden (s.frequencyValueLabel),
        shown (s.ratioKnob),      shown (s.rateNameLabel),       shown (s.tempoLabel),
        hidden (s.ratioKnob),     hidden (s.rateNameLabel),      hidden (s.tempoLabel),
        shown (s.frequencyKnob),  shown (s.frequencyNameLabel),  shown (s.frequencyValueLabel),
    };
    // Compares the whole sequence, so an additional change or a different order fails. Both sets
    // lie in the same place, and hiding one before showing the other means that their controls are
    // not visible on top of each other during the switch.
    EXPECT_EQ (log.entries, expected);
}

TEST_F (MainComponentTest, TheTempoIsRewrittenOnlyWhenTheFloatChanges)
{
    struct Tick
    {
        float hostBpm;
        const char* text;
    };
    // The label starts empty, and a tempo equal to the one last shown (0 at first)
    // leaves the text as it stands; this test marks it to see that.
    const char* const untouched = "untouched";
    // The rows build on one another, since each tempo is compared with the one before, so they
    // cannot be reordered freely. 120.004 gives the same text as 120 but is a different float: the
    // marked label must be written again, which shows that the number is compared and not the
    // text.
    const Tick ticks[] = {
        { 0.0f, "" },
        { 120.0f, "120.00 BPM" },
        { 120.0f, untouched },
        { 120.004f, "120.00 BPM" },
        { 93.456f, "93.46 BPM" },
        { -5.0f, "-5.00 BPM" },
        { 1.0e6f, "1000000.00 BPM" },
        { 1.0e6f, untouched },
    };

    for (const auto& tick : ticks)
    {
        // Compares the pointers, not the characters. It works because the table holds this very
        // variable, so a row with an ordinary literal is not taken for a marked one.
        if (tick.text == untouched)
            tempoLabel.setText (untouched, juce::dontSendNotification);

        processor.hostBpm = tick.hostBpm;
        // Called directly, so each row is exactly one tick and the test does not have to wait for
        // the real timer.
        main.timerCallback();
        EXPECT_EQ (tempoLabel.getText(), tick.text) << tick.hostBpm;
    }
}

TEST_F (MainComponentTest, ATempoThatIsNotANumberIsNeverTakenAsShown)
{
    // NaN compares unequal to everything, itself included, so a tempo remembered as NaN still
    // counts as changed on the next tick.
    processor.hostBpm = std::numeric_limits<float>::quiet_NaN();
    main.timerCallback();
    const auto written = tempoLabel.getText();
    // Only the ending is checked, because how a NaN is spelled differs between platforms and C
    // libraries.
    EXPECT_TRUE (written.endsWith (" BPM")) << written;

    tempoLabel.setText ("untouched", juce::dontSendNotification);
    main.timerCallback();
    // The marker must be gone although the host reported the same NaN twice, the opposite of what
    // happens with a repeated 120.
    EXPECT_EQ (tempoLabel.getText(), written);
}

TEST_F (MainComponentTest, TheTimerWritesTheTempoAlsoWhileTheLabelIsHidden)
{
    // "Sync" is off when the editor opens, so the label is hidden, and nothing below shows it.
    ASSERT_FALSE (tempoLabel.isVisible());
    EXPECT_EQ (main.getTimerInterval(), 33);

    // Any wait well beyond one 33 ms tick.
    for (int wait = 0; wait < 40 && tempoLabel.getText().isEmpty(); ++wait)
        dispatchMessagesFor (25);

    // The tempo the test processor reports when a test sets none; being different from the initial
    // 0, it is written on the first tick.
    EXPECT_EQ (tempoLabel.getText(), "120.00 BPM");
}
