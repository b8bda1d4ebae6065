/*
 * Configures a per-user XML properties file once, at construction; later reads and writes fetch
 * that file from the shared properties object and give way quietly when it is missing or invalid.
 */
#include "presets/PluginSettings.h"

PluginSettings::PluginSettings() : manufacturer ("Tarrowind"), productName ("Morvane v2")
{
    juce::PropertiesFile::Options options;
    options.applicationName = productName;
    options.filenameSuffix = ".settings";
    options.folderName = manufacturer + "/" + productName + "/";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Has to run before the first getUserSettings call, which opens the files from the options
    // stored here.
    properties.setStorageParameters (options);
}

PluginSettings::~PluginSettings()
{
    properties.saveIfNeeded();
    properties.closeFiles();
}

void PluginSettings::setValue (const juce::String& key, double value)
{
    auto* userFile = properties.getUserSettings();

    // A file that exists but is not ours to read is never overwritten.
    if (userFile == nullptr || ! userFile->isValidFile())
        return;

    // Kept as text in the file; getValue turns it back into a number with getDoubleValue.
    userFile->setValue (key, juce::var (value));
    userFile->saveIfNeeded();
}

double PluginSettings::getValue (const juce::String& key, double defaultValue)
{
    auto* userFile = properties.getUserSettings();
    if (userFile == nullptr || ! userFile->isValidFile())
        return defaultValue;

    return userFile->getDoubleValue (key, defaultValue);
}
