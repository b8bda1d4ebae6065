// The editor as a DAW shows it: the built VST3 asked for its editor through the
// framework's hosting, the host's window on the X display with the plug-in's own window
// inside it, pictured from the X server.

#include "editor/EditorLook.h" // the palette only
#include "tests/plugin/support/WindowPointer.h"
#include "tests/plugin/support/WindowPictures.h"
#include "tests/support/HostedPlugin.h"
#include "tests/support/MessageDispatch.h"
#include "tests/support/UserSettingsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace
{
using morvane::test::HostedPlugin;
using morvane::test::WindowPictures;
using morvane::test::WindowPointer;

const juce::Rectangle<int> baseSize { 498, 330 };

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Base coordinates of the layout. Below the display and above the knobs only the
// editor's background shows; the name labels' text lies within the label row.
const juce::Point<int> backgroundSpot { 249, 195 };
const juce::Rectangle<int> frequencyNameRow { 164, 277, 62, 14 };

bool isBackground (juce::Colour c)
{
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 4; };
    const auto expected = tarrowind::backgroundColour;
    return near (c.getRed(), expected.getRed()) && near (c.getGreen(), expected.getGreen())
           && near (c.getBlue(), expected.getBlue());
}

/** Whether the plug-in's editor fills the picture: its background shows at the same
    base spot and in the far corner (the host's own window paints black). */
bool showsPluginEditorAt (const juce::Image& picture, float scale)
{
    return picture.isValid()
           && isBackground (picture.getPixelAt ((int) ((float) backgroundSpot.x * scale),
                                                (int) ((float) backgroundSpot.y * scale)))
           && isBackground (picture.getPixelAt (picture.getWidth() - 2, picture.getHeight() - 2));
}

/** How wide the text in an area of a picture at scale 1 is, from its first column
    that is not background to its last. */
int inkWidth (const juce::Image& picture, juce::Rectangle<int> area)
{
    int first = -1, last = -1;
    for (int x = area.getX(); x < area.getRight(); ++x)
        for (int y = area.getY(); y < area.getBottom(); ++y)
            if (! isBackground (picture.getPixelAt (x, y)))
            {
                first = first < 0 ? x : first;
                last = x;
                break;
            }

    return first < 0 ? 0 : last - first + 1;
}

// In the 12 pt label font "Frequency" inks 49 pixels of the row at scale 1 and "Rate"
// 20, as measured in the window's pictures. A width is taken as the nearer name by this
// bound midway between them, which leaves either name room for a few pixels of other
// rendering of its glyphs.
constexpr int rateInkWidth = 20;
constexpr int frequencyInkWidth = 49;
constexpr int widthBetweenTheNames = (rateInkWidth + frequencyInkWidth) / 2;

/** Which name the Frequency place of a picture at scale 1 shows, "Frequency" or "Rate",
    told apart by the width of its ink; empty while the plug-in's editor or a name is not
    shown. */
juce::String nameInFrequencyPlace (const juce::Image& picture)
{
    if (! showsPluginEditorAt (picture, 1.0f))
        return {};

    const auto width = inkWidth (picture, frequencyNameRow);
    if (width == 0)
        return {};

    return width > widthBetweenTheNames ? "Frequency" : "Rate";
}

/** The name the Frequency place shows for a value of "Sync". */
juce::String nameFor (float sync) { return sync != 0.0f ? "Rate" : "Frequency"; }

/** The host's window for a plug-in's editor, on the desktop as a DAW shows it. */
class HostWindow
{
public:
    explicit HostWindow (HostedPlugin& plugin, juce::Point<int> position = {})
        : editor (plugin.instance().createEditorIfNeeded())
    {
        if (editor == nullptr)
            throw std::runtime_error ("The plug-in gave no editor");

        // Pictured from before it is shown, so everything it paints is kept.
        editor->setVisible (false);
        editor->setTopLeftPosition (position);
        editor->addToDesktop (0);
        pictures = std::make_unique<WindowPictures> (*editor);
        pointer = std::make_unique<WindowPointer> (*editor);
        editor->setVisible (true);
    }

    ~HostWindow()
    {
        pointer.reset();
        pictures.reset();
        editor.reset();
    }

    juce::Rectangle<int> size() const { return editor->getLocalBounds(); }

    /** A click of the left button at a point of the base layout, magnified as the window
        is now, once the plug-in's own window takes clicks there (it is mapped into the
        host's window a little after it first paints). */
    bool clickAtBasePosition (juce::Point<float> position)
    {
        const auto scale = (float) size().getWidth() / (float) baseSize.getWidth();
        lastClick = (position * scale).toInt();
        morvane::test::runMessageLoopUntil ([this] { return pointer->innerWindowTakesClicksAt (lastClick); });

        return pointer->click (lastClick);
    }

    /** Lets the host and the plug-in dispatch until the window has the size, or the
        message loop's deadline has passed; the size then.

        Meanwhile the pointer moves a pixel to and fro where it last clicked, as a hand on
        a mouse does. JUCE 7.0.5's X11 event handling inside a plug-in takes the events
        that have arrived when its connection becomes readable; events that its own
        drawing has read from the connection in the meantime wait for the next arrival. */
    juce::Rectangle<int> sizeOnceItIs (juce::Rectangle<int> expected)
    {
        int nudge = 0;
        morvane::test::runMessageLoopUntil ([&]
        {
            if (size() == expected)
                return true;
            pointer->hover (lastClick + juce::Point<int> (nudge++ % 2, 0));
            return false;
        });
        return size();
    }

    /** Lets the host and the plug-in dispatch until the picture passes the check, or the
        message loop's deadline has passed; the last picture either way. */
    juce::Image pictureOnceItShows (const std::function<bool (const juce::Image&)>& check)
    {
        juce::Image picture;
        morvane::test::runMessageLoopUntil ([&]
        {
            picture = pictures->take();
            return check (picture);
        });
        return picture;
    }

    juce::Image pictureOfThePluginEditor (float scale = 1.0f)
    {
        return pictureOnceItShows ([scale] (const juce::Image& p) { return showsPluginEditorAt (p, scale); });
    }

    juce::String nameShownOnce (const juce::String& expected)
    {
        return nameInFrequencyPlace (pictureOnceItShows ([&] (const juce::Image& p)
                                                         { return nameInFrequencyPlace (p) == expected; }));
    }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<WindowPictures> pictures;
    std::unique_ptr<WindowPointer> pointer;
    juce::Point<int> lastClick;
};

/** A prepared instance that an "audio thread" drives, as a playing DAW does. */
struct PlayingPlugin : HostedPlugin
{
    PlayingPlugin()
    {
        setLayout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());
        prepare (sampleRate, blockSize);
    }

    /** Host automation of "Sync" on the audio thread, seen by the plug-in in the block
        processed there; the message thread keeps dispatching meanwhile. */
    void automateSync (float value)
    {
        morvane::test::runWhileDispatching ([this, value]
        {
            setParameter ("Sync", value);
            juce::AudioBuffer<float> audio (2, blockSize);
            audio.clear();
            process (audio);
        });
    }
};

class HostedEditorTest : public testing::Test
{
protected:
    HostedEditorTest() { morvane::test::userSettingsRoot().deleteRecursively(); }
    ~HostedEditorTest() override { morvane::test::userSettingsRoot().deleteRecursively(); }
};
} // namespace

TEST_F (HostedEditorTest, OpensAtTheBaseSizeWithItsOwnEditorInTheHostsWindow)
{
    HostedPlugin plugin;
    HostWindow window (plugin);

    EXPECT_EQ (window.size(), juce::Rectangle<int> (498, 330));
    EXPECT_TRUE (showsPluginEditorAt (window.pictureOfThePluginEditor(), 1.0f));
    EXPECT_EQ (window.nameShownOnce (nameFor (0.0f)), nameFor (0.0f));
}

TEST_F (HostedEditorTest, AnInstanceOpensAtTheScaleStoredWhenItsEditorFirstOpens)
{
    struct Case
    {
        const char* stored;
        float scale;
        int width, height;
    };
    const Case cases[] = {
        { "1.5", 1.5f, 747, 495 },
        { "0.8", 0.8f, 398, 264 },
        { "2", 2.0f, 996, 660 },
        { "0.99999982118606567", 0.999999821f, 497, 329 },
    };

    for (const auto& c : cases)
    {
        const auto file = morvane::test::userSettingsFile();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (morvane::test::editorScaleFileText (c.stored), false, false, nullptr));

        HostedPlugin plugin;
        HostWindow window (plugin);

        EXPECT_EQ (window.size(), juce::Rectangle<int> (c.width, c.height)) << c.stored;
        EXPECT_TRUE (showsPluginEditorAt (window.pictureOfThePluginEditor (c.scale), c.scale)) << c.stored;
    }
}

TEST_F (HostedEditorTest, AClickOnACornerButtonInTheHostedWindowResizesTheHostsWindowAndStoresTheScale)
{
    // The centres of the corner buttons in base coordinates.
    const juce::Point<float> zoomIn { 488.0f, 320.0f };
    const juce::Point<float> zoomOut { 10.0f, 10.0f };
    struct Click
    {
        juce::Point<float> button;
        float scale;
        int width, height;
    };
    const Click clicks[] = {
        { zoomIn, 1.20000005f, 597, 396 },
        { zoomIn, 1.4000001f, 697, 462 },
        { zoomOut, 1.20000005f, 597, 396 },
        { zoomOut, 1.0f, 498, 330 },
        { zoomOut, 0.8f, 398, 264 },
    };

    HostedPlugin plugin;
    HostWindow window (plugin);
    ASSERT_TRUE (showsPluginEditorAt (window.pictureOfThePluginEditor(), 1.0f));

    for (size_t i = 0; i < std::size (clicks); ++i)
    {
        const auto& click = clicks[i];
        SCOPED_TRACE ("click " + std::to_string (i));

        ASSERT_TRUE (window.clickAtBasePosition (click.button));
        EXPECT_EQ (window.sizeOnceItIs ({ click.width, click.height }), juce::Rectangle<int> (click.width, click.height));
        EXPECT_TRUE (showsPluginEditorAt (window.pictureOfThePluginEditor (click.scale), click.scale));
        EXPECT_EQ (morvane::test::storedEditorScaleText(), morvane::test::editorScaleText (click.scale));
    }
}

TEST_F (HostedEditorTest, FollowsSyncAutomatedOnTheAudioThread)
{
    PlayingPlugin plugin;
    HostWindow window (plugin);
    ASSERT_EQ (window.nameShownOnce (nameFor (0.0f)), nameFor (0.0f));

    for (const auto sync : { 1.0f, 0.0f })
    {
        plugin.automateSync (sync);
        EXPECT_EQ (window.nameShownOnce (nameFor (sync)), nameFor (sync));
    }
}

TEST_F (HostedEditorTest, ClosesAndReopensManyTimesBesideASecondInstance)
{
    constexpr int openings = 50;

    PlayingPlugin second;
    HostWindow secondWindow (second, { 520, 0 });
    ASSERT_TRUE (showsPluginEditorAt (secondWindow.pictureOfThePluginEditor(), 1.0f));
    const auto windowsWithTheSecondAlone = WindowPictures::countWindowsOfThisProcess();

    PlayingPlugin first;
    float firstSync = 0.0f, secondSync = 0.0f;

    for (int opening = 0; opening < openings; ++opening)
    {
        {
            HostWindow window (first);
            ASSERT_EQ (window.size(), juce::Rectangle<int> (498, 330)) << "opening " << opening;
            ASSERT_TRUE (showsPluginEditorAt (window.pictureOfThePluginEditor(), 1.0f)) << "opening " << opening;
            if (opening == 0)
            {
                ASSERT_GT (WindowPictures::countWindowsOfThisProcess(), windowsWithTheSecondAlone) << "the count sees them";
            }

            // The second window keeps working beside it. It is looked at only while a
            // window of the first is open: JUCE 7.0.5's VST3 wrapper on Linux stops
            // serving the plug-in's messages for every instance when one of two open
            // editors closes, until an editor is attached again.
            if (opening % 10 == 0)
            {
                secondSync = 1.0f - secondSync;
                second.automateSync (secondSync);
                ASSERT_EQ (secondWindow.nameShownOnce (nameFor (secondSync)), nameFor (secondSync)) << "opening " << opening;
            }

            // Every other window closes with a switch of its control sets under way.
            if (opening % 2 == 1)
            {
                firstSync = 1.0f - firstSync;
                first.automateSync (firstSync);
            }
        }
        morvane::test::dispatchMessagesFor (5);
    }

    EXPECT_EQ (WindowPictures::countWindowsOfThisProcess(), windowsWithTheSecondAlone)
        << "every closed editor took its windows with it";

    // The next window of the first shows the last "Sync" it was given.
    HostWindow window (first);
    EXPECT_EQ (window.nameShownOnce (nameFor (firstSync)), nameFor (firstSync));
}
