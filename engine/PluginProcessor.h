#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/dsp/DelayEngine.h"
#include "engine/dsp/ParameterSmoother.h"
#include "presets/PluginSettings.h"
#include "presets/PresetManager.h"

#include <array>
#include <atomic>

/** The plug-in's processor: one per plug-in instance. It owns the nine parameters,
    the presets, the per-user settings and the whole signal path. */
class TarrowindTemplateAudioProcessor : public juce::AudioProcessor
{
public:
    TarrowindTemplateAudioProcessor();
    ~TarrowindTemplateAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    void reset() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getValueTreeState() { return parameters; }
    tarrowind::PresetManager& getPresetManager() { return presetManager; }
    PluginSettings& getSettings() { return settings; }

    /** Tempo of the last processed block, 120 when the host reports none; written by
        the audio thread, read by the editor. */
    std::atomic<float> hostBpm;

private:
    void addParameters();
    std::array<float**, 12> workBuffers() noexcept;
    std::array<ParameterSmoother*, 6> smoothers() noexcept;
    void releaseWorkBuffers() noexcept;

    juce::AudioProcessorValueTreeState parameters;
    tarrowind::PresetManager presetManager;
    PluginSettings settings;

    bool clearStatePending = true;

    float* dryL = nullptr;
    float* dryR = nullptr;
    float* wetL = nullptr;
    float* wetR = nullptr;
    float* outL = nullptr;
    float* outR = nullptr;
    float* range = nullptr;
    float* feedback = nullptr;
    float* rate = nullptr;
    float* stereo = nullptr;
    float* level = nullptr;
    float* mix = nullptr;

    ParameterSmoother rangeSmoother, feedbackSmoother, rateSmoother, stereoSmoother, levelSmoother, mixSmoother;

    DelayEngine delayEngine;

    juce::AudioPlayHead* hostPlayHead = nullptr;
    bool needResync = false;
    bool wasPlaying = false;
    double lastTimeInSamples = 0.0;
    float lastRate = 0.0f;
    bool lastSync = false;

    // The nine raw values in host order, looked up once in prepareToPlay so that a
    // block reads them without searching by name.
    std::array<std::atomic<float>*, 9> rawParameterValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarrowindTemplateAudioProcessor)
};
