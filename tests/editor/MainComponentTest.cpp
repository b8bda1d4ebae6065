// The main component: its children in the layout's order with their bounds, colours,
// fonts, texts and visibility; the switch between the two control sets; the tempo label.

#include "editor/EditorLook.h"
#include "tests/editor/support/PluginEditorTestSupport.h"

#include <limits>
#include <vector>

using namespace morvane::test;

namespace
{
struct LabelRow
{
    const char* text;
    juce::Rectangle<int> bounds;
    juce::Colour colour;
    const juce::Font& (*font)();
    juce::Justification justification;
    bool visible;
};

const auto grey = juce::Colours::grey;
const auto centred = juce::Justification::centred;

// In z-order, back to front, with "Sync" off.
const LabelRow labelRows[] = {
    { "Morvane 2.1.0", { 15, 15, 150, 20 }, grey, tarrowind::titleFont, juce::Justification::left, true },
    { "Range", { 28, 273, 62, 20 }, tarrowind::blueGroupColour, tarrowind::labelFont, centred, true },
    { "Feedback", { 96, 273, 62, 20 }, tarrowind::blueGroupColour, tarrowind::labelFont, centred, true },
    { "Frequency", { 164, 273, 62, 20 }, tarrowind::yellowGroupColour, tarrowind::labelFont, centred, true },
    { "Rate", { 164, 273, 62, 20 }, tarrowind::yellowGroupColour, tarrowind::labelFont, centred, false },
    { "", { 164, 287, 62, 20 }, tarrowind::yellowGroupColour, tarrowind::valueFont, centred, false },
    { "Sync", { 220, 273, 62, 20 }, tarrowind::yellowGroupColour, tarrowind::labelFont, centred, true },
    { "Stereo", { 276, 273, 62, 20 }, tarrowind::yellowGroupColour, tarrowind::labelFont, centred, true },
    { "Output", { 344, 273, 62, 20 }, tarrowind::redGroupColour, tarrowind::labelFont, centred, true },
    { "Mix", { 412, 273, 62, 20 }, tarrowind::redGroupColour, tarrowind::labelFont, centred, true },
};

class MainComponentTest : public PluginEditorTest
{
protected:
    std::unique_ptr<TarrowindTemplateAudioProcessorEditor> editor = openEditor();
    tarrowind::Tarrowind_Editor& main = mainComponentOf (*editor);

    /** The tempo label, found by its text before the timer first wrote it. */
    juce::Label& tempoLabel = labelWithText (main, {});
};

/** Every visibility change of several components, named, in one log. */
struct VisibilityLog : juce::ComponentListener
{
    struct Entry
    {
        juce::String name;
        bool visible;
        bool operator== (const Entry& other) const { return name == other.name && visible == other.visible; }
    };

    void watch (juce::Component& c, const juce::String& name)
    {
        names.set (&c, name);
        c.addComponentListener (this);
    }

    ~VisibilityLog() override
    {
        for (juce::HashMap<juce::Component*, juce::String>::Iterator i (names); i.next();)
            i.getKey()->removeComponentListener (this);
    }

    void componentVisibilityChanged (juce::Component& c) override { entries.push_back ({ names[&c], c.isVisible() }); }

    juce::HashMap<juce::Component*, juce::String> names;
    std::vector<Entry> entries;
};

std::ostream& operator<< (std::ostream& out, const VisibilityLog::Entry& e)
{
    return out << e.name << (e.visible ? " shown" : " hidden");
}
} // namespace

TEST_F (MainComponentTest, ChildrenFollowTheLayoutInOrderWithTheirLook)
{
    EXPECT_EQ (main.getBounds(), juce::Rectangle<int> (0, 0, 498, 330));
    ASSERT_EQ (main.getNumChildComponents(), (int) std::size (labelRows));

    for (int i = 0; i < main.getNumChildComponents(); ++i)
    {
        const auto& row = labelRows[i];
        const auto* label = dynamic_cast<juce::Label*> (main.getChildComponent (i));
        ASSERT_NE (label, nullptr) << "child " << i;

        EXPECT_EQ (label->getText(), row.text) << "child " << i;
        EXPECT_EQ (label->getBounds(), row.bounds) << row.text;
        EXPECT_EQ (label->findColour (juce::Label::textColourId), row.colour) << row.text;
        EXPECT_TRUE (label->getFont() == row.font()) << row.text << " in " << label->getFont().getHeight() << " px";
        EXPECT_EQ (label->getJustificationType(), row.justification) << row.text;
        EXPECT_EQ (label->isVisible(), row.visible) << row.text;
    }
}

TEST_F (MainComponentTest, TheTwoSetsHideFirstAndShowAfterwardsInTheirOrder)
{
    VisibilityLog log;
    log.watch (labelWithText (main, "Frequency"), "Frequency");
    log.watch (labelWithText (main, "Rate"), "Rate");
    log.watch (tempoLabel, "tempo");

    main.showSyncedRateControls();
    main.showFrequencyControls();

    const std::vector<VisibilityLog::Entry> expected {
        { "Frequency", false }, { "Rate", true }, { "tempo", true },
        { "Rate", false }, { "tempo", false }, { "Frequency", true },
    };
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
        if (tick.text == untouched)
            tempoLabel.setText (untouched, juce::dontSendNotification);

        processor.hostBpm = tick.hostBpm;
        main.timerCallback();
        EXPECT_EQ (tempoLabel.getText(), tick.text) << tick.hostBpm;
    }
}

TEST_F (MainComponentTest, ATempoThatIsNotANumberIsNeverTakenAsShown)
{
    processor.hostBpm = std::numeric_limits<float>::quiet_NaN();
    main.timerCallback();
    const auto written = tempoLabel.getText();
    EXPECT_TRUE (written.endsWith (" BPM")) << written;

    tempoLabel.setText ("untouched", juce::dontSendNotification);
    main.timerCallback();
    EXPECT_EQ (tempoLabel.getText(), written);
}

TEST_F (MainComponentTest, TheTimerWritesTheTempoAlsoWhileTheLabelIsHidden)
{
    ASSERT_FALSE (tempoLabel.isVisible());

    // Any wait well beyond one 33 ms tick.
    for (int wait = 0; wait < 40 && tempoLabel.getText().isEmpty(); ++wait)
        dispatchMessagesFor (25);

    EXPECT_EQ (tempoLabel.getText(), "120.00 BPM");
}
