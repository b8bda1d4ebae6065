#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The per-user settings file (the editor's scale lives here). Message thread. */
class PluginSettings
{
public:
    PluginSettings();
    ~PluginSettings();

    /** Stores value under key and writes the file at once. */
    void setValue (const juce::String& key, double value);

    /** The stored value, else the common file's, else defaultValue. */
    double getValue (const juce::String& key, double defaultValue);

private:
    juce::String manufacturer;
    juce::String productName;
    juce::ApplicationProperties properties;

    JUCE_DECLARE_NON_COPYABLE (PluginSettings)
};
