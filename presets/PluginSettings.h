#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The per-user settings file (the editor's scale lives here), kept through the
    framework's ApplicationProperties. The framework opens a common file beside it that
    is only read, as the fallback of keys the user file lacks. On Linux, JUCE 7 puts the
    user file at ~/Tarrowind/Morvane v2/Morvane v2.settings and the common one at
    /var/Tarrowind/Morvane v2/Morvane v2.settings. Keys are case-sensitive.
    Message thread. */
class PluginSettings
{
public:
    PluginSettings();
    ~PluginSettings();

    /** Stores value under key and writes the file at once; storing the value the key
        holds writes nothing. A user file that exists but cannot be read is never
        overwritten: the value is dropped. */
    void setValue (const juce::String& key, double value);

    /** The user file's value, else the common file's, else defaultValue (always
        defaultValue when the user file cannot be read). */
    double getValue (const juce::String& key, double defaultValue);

private:
    juce::String manufacturer;
    juce::String productName;
    juce::ApplicationProperties properties;

    JUCE_DECLARE_NON_COPYABLE (PluginSettings)
};
