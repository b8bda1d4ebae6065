#pragma once

#include "editor/PresetController.h"
#include "tests/editor/support/DesktopMouse.h"
#include "tests/editor/support/EditorTestSupport.h"
#include "tests/editor/support/OpenFileChooser.h"
#include "tests/presets/PresetTestSupport.h"

#include <memory>

namespace morvane::test
{
/** A preset bar on a host window of the editor's base width, over a processor with an
    empty preset tree (but for its "Factory" and "User" folders) below the isolated home
    folder. The warning boxes are recorded, and what the bar asks to show in the file
    browser is recorded instead of shown. */
class PresetBarTest : public PresetTreeTest
{
protected:
    static constexpr int width = 498;

    PresetBarTest()
    {
        factoryFolder().createDirectory();
        userFolder().createDirectory();
        host.setBounds (0, 0, width, 330);
    }

    static juce::File userFolder() { return presetRootFolder().getChildFile ("User"); }

    /** A preset of ours that sets "Mix" (a value its range holds exactly). */
    static juce::File addPreset (const juce::File& file, float mix)
    {
        return writePresetFile (file, presetDocument ({ { "Mix", juce::String (mix).toRawUTF8() } }));
    }

    float mix() { return valueOf (processor, "Mix"); }

    /** The bar's buttons as the host holds them, in the order they were added. */
    tarrowind::Tarrowind_TextButton& nameButton()
    {
        return dynamic_cast<tarrowind::Tarrowind_TextButton&> (*host.getChildComponent (0));
    }
    tarrowind::Tarrowind_ShapeButton& previousButton() { return iconButton (1); }
    tarrowind::Tarrowind_ShapeButton& nextButton() { return iconButton (2); }
    tarrowind::Tarrowind_ShapeButton& loadButton() { return iconButton (3); }
    tarrowind::Tarrowind_ShapeButton& saveButton() { return iconButton (4); }

    /** The name shown once the change messages sent so far have been delivered. */
    juce::String nameShownAfterMessages()
    {
        dispatchPendingMessages();
        return nameButton().getDisplayText();
    }

    AlertRecorder alerts; // before the bar: its windows close after the bar's chooser
    juce::Component host;
    juce::Array<juce::File> revealed;
    std::unique_ptr<tarrowind::PresetController> bar = std::make_unique<tarrowind::PresetController> (
        host, presets, width, [this] (const juce::File& file) { revealed.add (file); });
    DesktopMouse mouse { host };

private:
    tarrowind::Tarrowind_ShapeButton& iconButton (int index)
    {
        return dynamic_cast<tarrowind::Tarrowind_ShapeButton&> (*host.getChildComponent (index));
    }
};
} // namespace morvane::test
