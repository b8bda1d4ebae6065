/*
 * Looks at the processor as a host does, without rendering audio: its parameters, buses, fixed
 * answers, programs and editor. Each test builds its own processor, so no state passes from one
 * test to the next. The parameters are read both by index, which is the order a host sees, and by
 * ID through the value tree state. A table holds what each index must show, so a change to the
 * order, a range or a default fails here.
 */
#include "engine/PluginProcessor.h"

#include "engine/ParameterIDs.h"
#include "engine/ProductConstants.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

struct ParameterRow
{
    const char* id;
    // The version hint, which is 1 for the three tempo sync parameters that follow and 0 for the
    // others.
    int version;
    const char* name;
    float start, end;
    float defaultValue;
    // Where the default sits in 0..1 after the curve. Frequency: 0.5 / 20 = 0.025, the cube root
    // is 0.2924, and (1 + 0.2924) / 2 = 0.6462.
    float defaultPosition;
    const char* defaultText;
};

// The host's view, in host order.
const ParameterRow parameterRows[] = {
    { "Range",           0, "Range",     0.0f,    6.0f,   3.0f,  0.5f,          "3.0 ms" },
    { "Feedback",        0, "Feedback", -100.0f, 100.0f,  75.0f,  0.875f,        "+ 75.0 %" },
    { "Frequency",       0, "Frequency", -20.0f,  20.0f,   0.5f,  0.64620088f,   "+ 0.50 Hz" },
    { "RateNumerator",   1, "Rate N",     0.0f,   31.0f,  23.0f,  23.0f / 31.0f, "+8" },
    { "RateDenominator", 1, "Rate D",     1.0f,   16.0f,   4.0f,  0.2f,          "4" },
    { "Sync",            1, "Sync",       0.0f,    1.0f,   0.0f,  0.0f,          "Off" },
    { "Stereo",          0, "Stereo",  -100.0f, 100.0f,   0.0f,  0.5f,          "0.0 %" },
    { "Level",           0, "Level",      0.0f,  100.0f,  50.0f,  0.70710677f,   "50.0 %" },
    { "Mix",             0, "Mix",        0.0f,  100.0f, 100.0f,  1.0f,          "100.0 %" },
};

// Gives access to the range and the conversions, which the base class in the host's list does not
// offer. The index must lie within that list.
juce::RangedAudioParameter& parameterAt (TarrowindTemplateAudioProcessor& processor, int index)
{
    return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
}

juce::AudioProcessor::BusesLayout layoutOf (const Set& in, const Set& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (Processor, OffersTheNineParametersInHostOrder)
{
    TarrowindTemplateAudioProcessor processor;
    // An assertion rather than an expectation, as the loop below indexes the list.
    ASSERT_EQ (processor.getParameters().size(), 9);

    for (int i = 0; i < 9; ++i)
    {
        const auto& row = parameterRows[i];
        SCOPED_TRACE (row.id);
        auto& parameter = parameterAt (processor, i);

        EXPECT_EQ (parameter.getParameterID(), row.id);
        EXPECT_EQ (parameter.getVersionHint(), row.version);
        EXPECT_EQ (parameter.getName (100), row.name);
        // The unit is part of the value's text, so a label would make a host show it twice.
        EXPECT_EQ (parameter.getLabel(), "");
        EXPECT_EQ (parameter.getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (parameter.isAutomatable());
        EXPECT_FALSE (parameter.isMetaParameter());
        EXPECT_FALSE (parameter.isOrientationInverted());
        EXPECT_EQ (parameter.getNormalisableRange().start, row.start);
        EXPECT_EQ (parameter.getNormalisableRange().end, row.end);
        EXPECT_NEAR (parameter.getDefaultValue(), row.defaultPosition, 1.0e-6f);
        // Turning the default position back must give the real default, which ties the two columns
        // of the table together.
        EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getDefaultValue()), row.defaultValue, 1.0e-5f);
        EXPECT_EQ (parameter.getCurrentValueAsText(), row.defaultText);
    }
}

TEST (Processor, ParametersHaveTheirKindsAndCurves)
{
    TarrowindTemplateAudioProcessor processor;
    auto& state = processor.getValueTreeState();

    for (const auto* id : { "Range", "Feedback", "Frequency", "Stereo", "Level", "Mix" })
        EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (state.getParameter (id)), nullptr) << id;
    EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (state.getParameter ("RateNumerator")), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (state.getParameter ("RateDenominator")), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (state.getParameter ("Sync")), nullptr);

    const auto realAt = [&] (const char* id, float position)
    { return state.getParameter (id)->convertFrom0to1 (position); };

    // Position 0.75 is halfway up the upper half: 0.5 cubed is 0.125, times 20 is 2.5.
    EXPECT_NEAR (realAt ("Frequency", 0.75f), 2.5f, 1.0e-5f);
    EXPECT_NEAR (realAt ("Frequency", 0.25f), -2.5f, 1.0e-5f);
    // The same position on a squared curve: 0.25 * 100.
    EXPECT_NEAR (realAt ("Stereo", 0.75f), 25.0f, 1.0e-4f);
    // Level has no middle to bend about, so the whole position is squared: 0.5 * 0.5 * 100.
    EXPECT_NEAR (realAt ("Level", 0.5f), 25.0f, 1.0e-4f);
    // Range ends at 6, so 10 is limited to position 1.
    EXPECT_EQ (state.getParameter ("Range")->convertTo0to1 (10.0f), 1.0f);
    EXPECT_EQ (state.getParameter ("Range")->convertTo0to1 (-1.0f), 0.0f);
}

TEST (Processor, StartsInItsConstructedState)
{
    TarrowindTemplateAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Morvane v2");
    EXPECT_EQ (processor.getValueTreeState().state.getType().toString(), "Parameters");
    // The tempo in use before a host has reported one.
    EXPECT_EQ (processor.hostBpm.load(), 120.0f);
    EXPECT_EQ (processor.getPresetManager().getCurrentPreset(), ProductConstants::defaultPresetPath);
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getChannelLayoutOfBus (true, 0), Set::stereo());
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), Set::stereo());
    // The delay is the effect itself and is not reported for the host to compensate.
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (Processor, GivesTheFixedAnswers)
{
    TarrowindTemplateAudioProcessor processor;

    EXPECT_EQ (processor.getTailLengthSeconds(), 300.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // With a single program, choosing another or renaming it must change nothing.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Indexes outside the one program get an empty name too.
    for (int index : { -1, 0, 1, 1000 })
        EXPECT_EQ (processor.getProgramName (index), "");
}

TEST (Processor, AcceptsExactlyThreeBusLayouts)
{
    TarrowindTemplateAudioProcessor processor;

    // Layouts are judged by channel type, not by count: two discrete channels are refused although
    // stereo has two as well. Mono may widen to stereo, but stereo may not fold down to mono.
    const struct
    {
        Set in, out;
        bool accepted;
    } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::disabled(), Set::disabled(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::stereo(), Set::quadraphonic(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::discreteChannels (2), Set::discreteChannels (2), false },
        { Set::mono(), Set::discreteChannels (2), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();

    // A host that proposes no buses at all is refused too.
    EXPECT_FALSE (processor.checkBusesLayoutSupported ({}));
}

TEST (Processor, InstancesAreIndependent)
{
    TarrowindTemplateAudioProcessor first;
    TarrowindTemplateAudioProcessor second;

    // The setter takes a 0..1 position, while the raw value below is the real one: 0.25 of 0..100
    // reads 25.
    first.getValueTreeState().getParameter (ParameterIDs::mix)->setValueNotifyingHost (0.25f);
    EXPECT_EQ (first.getValueTreeState().getRawParameterValue (ParameterIDs::mix)->load(), 25.0f);
    EXPECT_EQ (second.getValueTreeState().getRawParameterValue (ParameterIDs::mix)->load(), 100.0f);
}

TEST (Processor, MakesANewEditorOnEveryRequest)
{
    TarrowindTemplateAudioProcessor processor;
    // The caller owns the editor, while the processor remembers it as the active one.
    std::unique_ptr<juce::AudioProcessorEditor> first (processor.createEditorIfNeeded());
    ASSERT_NE (first, nullptr);
    // This must come before the deletion. Until the processor forgets the active editor, a further
    // request returns that same one, and here it would be a dangling pointer.
    processor.editorBeingDeleted (first.get());
    first.reset();

    std::unique_ptr<juce::AudioProcessorEditor> second (processor.createEditorIfNeeded());
    // Not compared with the first pointer, as the new editor may get the freed address.
    EXPECT_NE (second, nullptr);
    processor.editorBeingDeleted (second.get());
}
