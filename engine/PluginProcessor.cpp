/*
 * Registers the plug-in's parameters, tells the host about its buses and capabilities, and passes
 * saved state between the host and presetManager. The parameters exist once the constructor ends;
 * prepareToPlay then looks up their raw values by ID for processBlock. The work buffers are shared
 * with those two methods: prepareToPlay allocates them, and the destructor frees the last set.
 */
#include "engine/PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "engine/ParameterIDs.h"
#include "engine/ParameterSet.h"
#include "engine/ProductConstants.h"
#include "presets/XmlSafetyCheck.h"

#include <cstdlib>

TarrowindTemplateAudioProcessor::TarrowindTemplateAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      hostBpm (120.0f),
      parameters (*this, nullptr),
      presetManager (parameters)
{
    addParameters();

    // The tree is given only after every parameter is added, so the state binds
    // each of them to a "PARAM" child of this one tree.
    parameters.state = juce::ValueTree (juce::Identifier ("Parameters"));
}

TarrowindTemplateAudioProcessor::~TarrowindTemplateAudioProcessor()
{
    // Needed here because releaseResources frees nothing, so the buffers of the last prepareToPlay
    // are still held.
    releaseWorkBuffers();
}

void TarrowindTemplateAudioProcessor::addParameters()
{
    // The ranges are in display units, and processBlock scales them with fixed factors: 3 of 6
    // becomes 0.5, and 75 % becomes 0.75. A new range here needs a new factor there.
    parameters.createAndAddParameter (makeFloatParameter (ParameterIDs::range, ParameterIDs::range, { 0.0f, 6.0f }, 3.0f,
                                                          TextType::milliseconds, CurveType::linear));
    parameters.createAndAddParameter (makeFloatParameter (ParameterIDs::feedback, ParameterIDs::feedback, { -100.0f, 100.0f }, 75.0f,
                                                          TextType::signedPercent, CurveType::linear));
    // The curve favours slow rates: the middle half of the travel covers only -2.5 to 2.5 Hz.
    parameters.createAndAddParameter (makeFloatParameter (ParameterIDs::frequency, ParameterIDs::frequency, { -20.0f, 20.0f },
                                                          0.5f, TextType::signedHertz, CurveType::bipolarCubeRoot));
    // With sync on, the defaults "+8" and 4 make two bars; at 120 bpm that is 4 seconds, or 0.25
    // Hz.
    parameters.createAndAddParameter (makeChoiceParameter (ParameterIDs::rateNumerator, "Rate N", makeRateNumeratorChoices()));
    parameters.createAndAddParameter (makeIntParameter (ParameterIDs::rateDenominator, "Rate D", { 1, 16 }));
    parameters.createAndAddParameter (makeBoolParameter (ParameterIDs::sync, ParameterIDs::sync));
    parameters.createAndAddParameter (makeFloatParameter (ParameterIDs::stereo, ParameterIDs::stereo, { -100.0f, 100.0f }, 0.0f,
                                                          TextType::signedPercent, CurveType::bipolarSquareRoot));
    parameters.createAndAddParameter (makeFloatParameter (ParameterIDs::level, ParameterIDs::level, { 0.0f, 100.0f }, 50.0f,
                                                          TextType::percent, CurveType::squareRoot));
    parameters.createAndAddParameter (makeFloatParameter (ParameterIDs::mix, ParameterIDs::mix, { 0.0f, 100.0f }, 100.0f,
                                                          TextType::percent, CurveType::linear));
}

// Hands out the addresses of the pointers, so prepareToPlay can fill them and releaseWorkBuffers
// can clear them. A buffer left out of this list would be neither allocated nor freed.
std::array<float**, 12> TarrowindTemplateAudioProcessor::workBuffers() noexcept
{
    return { &dryL, &dryR, &wetL, &wetR, &outL, &outR, &range, &feedback, &rate, &stereo, &level, &mix };
}

void TarrowindTemplateAudioProcessor::releaseWorkBuffers() noexcept
{
    for (auto** buffer : workBuffers())
    {
        // Freeing null does nothing, so with the pointers nulled afterwards a repeated call is
        // harmless.
        std::free (*buffer);
        *buffer = nullptr;
    }
}

const juce::String TarrowindTemplateAudioProcessor::getName() const { return "Morvane v2"; }

// A constant, whatever the feedback setting.
double TarrowindTemplateAudioProcessor::getTailLengthSeconds() const { return 300.0; }
bool TarrowindTemplateAudioProcessor::acceptsMidi() const { return false; }
bool TarrowindTemplateAudioProcessor::producesMidi() const { return false; }
bool TarrowindTemplateAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* TarrowindTemplateAudioProcessor::createEditor()
{
    // The caller takes ownership of the editor and deletes it.
    return new TarrowindTemplateAudioProcessorEditor (*this);
}

bool TarrowindTemplateAudioProcessor::hasEditor() const { return true; }

// One nameless program is reported because some hosts cope badly with none; presets go through
// presetManager instead.
int TarrowindTemplateAudioProcessor::getNumPrograms() { return 1; }
int TarrowindTemplateAudioProcessor::getCurrentProgram() { return 0; }
void TarrowindTemplateAudioProcessor::setCurrentProgram (int) {}
const juce::String TarrowindTemplateAudioProcessor::getProgramName (int) { return {}; }
void TarrowindTemplateAudioProcessor::changeProgramName (int, const juce::String&) {}

void TarrowindTemplateAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Adds the binary header that getXmlFromBinary looks for when the state is restored.
    copyXmlToBinary (presetManager.createStateXml(), destData);
}

void TarrowindTemplateAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Text that would take the framework's parser past the host thread's stack or past
    // the data, or keep it busy for minutes (see XmlSafetyCheck), is ignored like text
    // that does not parse.
    if (! tarrowind::XmlSafetyCheck::isSafeToUnwrap (data, sizeInBytes))
        return;

    // The result is null when the header or the XML is unusable, and that null is passed on. The
    // element stays owned here and dies when this method returns.
    const auto xml = getXmlFromBinary (data, sizeInBytes);
    presetManager.loadStateFromXml (xml.get());
}

bool TarrowindTemplateAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereoSet = juce::AudioChannelSet::stereo();
    const auto& in = layouts.getMainInputChannelSet();
    const auto& out = layouts.getMainOutputChannelSet();

    // Stereo into mono is refused, as is anything wider than two channels. processBlock relies on
    // this: it handles at most two channels and copies the left dry signal to the right for mono
    // into stereo.
    return (in == mono && out == mono) || (in == mono && out == stereoSet) || (in == stereoSet && out == stereoSet);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // JUCE's plug-in wrapper calls this factory for each instance and owns the result.
    return new TarrowindTemplateAudioProcessor();
}
