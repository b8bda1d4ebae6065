// morvane_render_editor: draws the plug-in's editor, as its window shows it, into PNG
// files at the scales 1.0 and 2.0, from the real processor and editor.
//
//   morvane_render_editor <picture at 1.0.png> <picture at 2.0.png>
//
// Relative paths are taken from the working folder. On success the written paths are
// printed on stdout.

#include "editor/PluginEditor.h"
#include "engine/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <iostream>

namespace
{
/** While it exists, HOME is a fresh folder of its own, so that the window opens at the
    scale the tool asks for and the user's own settings are neither read nor written. */
class SettingsOfItsOwn
{
public:
    SettingsOfItsOwn()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("morvane-render-editor", {}))
    {
        if (const auto* home = std::getenv ("HOME"))
            previousHome = home;

        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~SettingsOfItsOwn()
    {
        folder.deleteRecursively();
        if (previousHome.isNotEmpty())
            setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            unsetenv ("HOME");
    }

private:
    juce::File folder;
    juce::String previousHome;
};

/** The editor as a window at this scale shows it: the scale is stored as the corner
    buttons store it, and a new instance's editor opens at it. */
juce::Image renderAtScale (float scale)
{
    TarrowindTemplateAudioProcessor processor;
    processor.getSettings().setValue (editorScaleSettingKey, static_cast<double> (scale));

    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    return stream != nullptr && juce::PNGImageFormat().writeImageToStream (image, *stream);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: morvane_render_editor <picture at 1.0.png> <picture at 2.0.png>\n";
        return 2;
    }

    const SettingsOfItsOwn settings;
    const juce::ScopedJuceInitialiser_GUI juce;

    const float scales[] = { 1.0f, 2.0f };
    for (int i = 0; i < 2; ++i)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[i + 1]));
        if (! writePng (renderAtScale (scales[i]), file))
        {
            std::cerr << "Cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << file.getFullPathName() << "\n";
    }

    return 0;
}
