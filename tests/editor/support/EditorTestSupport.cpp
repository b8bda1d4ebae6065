/*
 * Holds the shared tools of the editor tests: snapshots, tolerant colour checks, handmade mouse
 * events, a recorder of parameter notifications and a setter for real values. A pixel check
 * compares channel by channel and leaves a PNG behind when it fails. The recorder listens to one
 * parameter from construction to destruction and appends what it hears in order of arrival.
 */
#include "tests/editor/support/EditorTestSupport.h"

#include <algorithm>
#include <cstdlib>

namespace morvane::test
{
juce::Image snapshotOf (juce::Component& component, float scale)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

bool colourIsNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };
    // Alpha must match too, so a faint pixel of the right hue is not near. With a tolerance of 8,
    // a channel of 247 still matches 255 but 246 does not.
    return near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
           && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue());
}

testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected,
                                  const juce::String& name, int tolerance)
{
    const auto actual = image.getPixelAt (x, y);
    if (colourIsNear (actual, expected, tolerance))
        return testing::AssertionSuccess();

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("failed-snapshots");
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // A JUCE file output stream appends to an existing file, so the image of an earlier run has to
    // go first.
    file.deleteFile();
    if (auto stream = file.createOutputStream())
        juce::PNGImageFormat().writeImageToStream (image, *stream);

    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") of " << name << " is 0x"
                                       << actual.toDisplayString (true) << ", expected 0x"
                                       << expected.toDisplayString (true) << "; image written to "
                                       << file.getFullPathName();
}

juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                               juce::ModifierKeys modifiers, int numberOfClicks)
{
    const auto now = juce::Time::getCurrentTime();
    // The event's own position and time also serve as those of the mouse-down, and the last
    // argument says that the mouse was not dragged. A drag event made here therefore reports no
    // distance from its start; a handler sees movement only by comparing it with the press it
    // received earlier.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             numberOfClicks,
             false };
}

ParameterRecorder::ParameterRecorder (juce::AudioProcessorParameter& p) : parameter (p)
{
    // The parameter is held by reference and must outlive the recorder, which unregisters itself
    // on destruction.
    parameter.addListener (this);
}

ParameterRecorder::~ParameterRecorder()
{
    parameter.removeListener (this);
}

int ParameterRecorder::count (Event::Kind kind) const
{
    return (int) std::count_if (events.begin(), events.end(), [kind] (const Event& e) { return e.kind == kind; });
}

std::vector<ParameterRecorder::Event::Kind> ParameterRecorder::kinds() const
{
    std::vector<Event::Kind> result;
    for (const auto& e : events)
        result.push_back (e.kind);
    return result;
}

void ParameterRecorder::parameterValueChanged (int, float newValue)
{
    // Runs on the thread that changed the value, so a test should let that thread finish before it
    // reads the events.
    events.push_back ({ Event::value, newValue });
}

void ParameterRecorder::parameterGestureChanged (int, bool gestureIsStarting)
{
    // A gesture notification carries no value, so the parameter's value at that moment is stored
    // with it.
    events.push_back ({ gestureIsStarting ? Event::gestureBegin : Event::gestureEnd, parameter.getValue() });
}

void EditorTest::setRealValue (const juce::String& id, float realValue)
{
    auto& p = parameter (id);
    // The host's route takes normalised values, so the real value is converted with the
    // parameter's own range first.
    p.setValueNotifyingHost (p.convertTo0to1 (realValue));
}
} // namespace morvane::test
