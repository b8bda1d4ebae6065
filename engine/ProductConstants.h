#pragma once

#include <juce_core/juce_core.h>

#ifndef MORVANE_PRESET_BASE_FOLDER
 #error "MORVANE_PRESET_BASE_FOLDER must be set by the build"
#endif

// Texts shared by the engine, the presets and the editor. Internal linkage: each
// source file builds its own copy in this order, and the two paths are composed
// from the copies above them in the same file.
namespace ProductConstants
{
static const juce::String makerName          { "Tarrowind" };
static const juce::String productDisplayName { "Morvane v2" };
static const juce::String productVersion     { "2.1.0" };
static const juce::String presetWildcard     { "*.sv" };
static const juce::String presetRootFolder   { juce::String (MORVANE_PRESET_BASE_FOLDER) + makerName + "/"
                                               + productDisplayName + "/Presets" };
static const juce::String defaultPresetPath  { presetRootFolder + "/Factory/Default.sv" };
} // namespace ProductConstants
