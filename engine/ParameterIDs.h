#pragma once

#include <juce_core/juce_core.h>

// The nine parameter IDs, shared by the processor, the block processing and the
// editor. They are also the "id" attributes of every saved state and preset file,
// so they must never change. Internal linkage: each source file holds its own copy.
namespace ParameterIDs
{
static const juce::String range           { "Range" };
static const juce::String feedback        { "Feedback" };
static const juce::String frequency       { "Frequency" };
static const juce::String rateNumerator   { "RateNumerator" };
static const juce::String rateDenominator { "RateDenominator" };
static const juce::String sync            { "Sync" };
static const juce::String stereo          { "Stereo" };
static const juce::String level           { "Level" };
static const juce::String mix             { "Mix" };
} // namespace ParameterIDs
