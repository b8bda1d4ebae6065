#pragma once

#include "engine/PluginProcessor.h"
#include "tests/support/MessageDispatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace morvane::test
{
/** The component as it paints itself, at its own size, without a window. */
juce::Image snapshotOf (juce::Component& component, float scale = 1.0f);

/** Whether every 8-bit channel of the colour lies within tolerance of the expected one. */
bool colourIsNear (juce::Colour actual, juce::Colour expected, int tolerance);

/** Whether the pixel at (x, y) of the image is within tolerance (per 8-bit channel) of the
    expected colour. On failure the image is written to failed-snapshots/<name>.png below
    the working folder, so a person can look at it; the message names the file. */
testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected,
                                  const juce::String& name, int tolerance = 8);

/** A mouse event for the component at a position in its own coordinates, as the
    framework would deliver it. */
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                               juce::ModifierKeys modifiers = {}, int numberOfClicks = 1);

/** What a parameter told its listeners: every value and every gesture begin and end, in
    order, on whichever thread they happened. */
class ParameterRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    struct Event
    {
        enum Kind { value, gestureBegin, gestureEnd } kind;
        float normalisedValue;
    };

    explicit ParameterRecorder (juce::AudioProcessorParameter& parameter);
    ~ParameterRecorder() override;

    std::vector<Event> events;

    int count (Event::Kind kind) const;

    /** The kinds of the events, in order: the shape of what the host saw. */
    std::vector<Event::Kind> kinds() const;

private:
    void parameterValueChanged (int, float newValue) override;
    void parameterGestureChanged (int, bool gestureIsStarting) override;

    juce::AudioProcessorParameter& parameter;
};

/** A processor for the editor's controls to bind to. */
class EditorTest : public testing::Test
{
protected:
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *state.getParameter (id); }

    /** Sets a parameter from its real value through the host's route. */
    void setRealValue (const juce::String& id, float realValue);

    TarrowindTemplateAudioProcessor processor;
    juce::AudioProcessorValueTreeState& state = processor.getValueTreeState();
};
} // namespace morvane::test
