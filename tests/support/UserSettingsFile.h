#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace morvane::test
{
/** The per-user settings file where JUCE 7 puts it on Linux: the folder name below the
    home folder, which the test main points at a fresh folder. */
inline juce::File userSettingsFile() { return juce::File ("~/Tarrowind/Morvane v2/Morvane v2.settings"); }

/** The settings folder of the maker, removed to start without any settings file. */
inline juce::File userSettingsRoot() { return juce::File ("~/Tarrowind"); }

/** The text stored under "EditorScale" in the settings file on disk; none when there is
    no such file or value. */
inline std::optional<juce::String> storedEditorScaleText()
{
    if (const auto document = juce::XmlDocument::parse (userSettingsFile()))
        if (const auto* value = document->getChildByAttribute ("name", "EditorScale"))
            return value->getStringAttribute ("val");

    return std::nullopt;
}

/** The text the framework stores for a scale widened to a double. */
inline std::optional<juce::String> editorScaleText (float scale)
{
    return juce::var (static_cast<double> (scale)).toString();
}

/** A properties file holding these VALUE elements, laid out as the framework writes it. */
inline juce::String propertiesFileText (const juce::String& values)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n" + values + "</PROPERTIES>\r\n";
}

/** A properties file that stores this text, as it stands, as "EditorScale". */
inline juce::String editorScaleFileText (const juce::String& valueText)
{
    return propertiesFileText ("  <VALUE name=\"EditorScale\" val=\"" + valueText + "\"/>\r\n");
}
} // namespace morvane::test
