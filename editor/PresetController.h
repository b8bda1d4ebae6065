#pragma once

#include "editor/Tarrowind_ShapeButton.h"
#include "editor/Tarrowind_TextButton.h"
#include "presets/PresetManager.h"

#include <functional>
#include <memory>

namespace tarrowind
{
/** The preset bar along the top of the editor: the current preset's name, previous and
    next, load and save.

    Not a component itself: it owns the five buttons and places them on the host
    component. The name shown comes only from the preset manager's change messages, so
    it changes once a file has really become current. The load and save choosers are the
    framework's asynchronous ones; at most one is open, and a new request replaces it.

    Presses on the name button: a plain press (any mouse button) opens the load chooser
    at the current preset, Alt opens it at the preset folder, and Ctrl (with or without
    Alt) shows the current preset file in the system's file browser instead.

    Message thread only. The host and the preset manager outlive the controller.
*/
class PresetController : public juce::Button::Listener,
                         public juce::ChangeListener,
                         public juce::MouseListener
{
public:
    /** What shows a file in the system's file browser. */
    using FileRevealer = std::function<void (const juce::File&)>;

    /** Shows the file selected in the system's file browser (juce::File::revealToUser). */
    static void revealInFileBrowser (const juce::File& file);

    /** Places the bar's buttons on host for a layout width of width pixels and starts
        following the preset manager. revealFile is how the current preset file is
        shown on a Ctrl-press; anything but the default is for tests, which must not
        start a file manager. */
    PresetController (juce::Component& host, PresetManager& presetManager, int width,
                      FileRevealer revealFile = revealInFileBrowser);

    /** Stops following the preset manager and takes the buttons, and any open chooser,
        with it; a chooser's completion never runs afterwards. */
    ~PresetController() override;

    /** Previous, next, load and save, at the press. */
    void buttonClicked (juce::Button* button) override;

    /** Shows the name of the preset that the preset manager has made current. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** A press on the name button (see the class description). */
    void mouseDown (const juce::MouseEvent& e) override;

    /** Opens the save chooser at the current preset, moved from the factory folder to
        the user folder beside it; an existing file is replaced without asking, and a
        missing folder of the chosen file is made. */
    void openSavePresetDialog();

    /** Opens the load chooser at the current preset file, or at the preset folder. */
    void openLoadPresetDialog (bool atCurrentPreset);

private:
    using ChooserCallback = std::function<void (const juce::FileChooser&)>;

    /** A completion that hands the chosen file, if one was chosen, to action. */
    static ChooserCallback handChosenFileTo (std::function<void (const juce::File&)> action);

    /** Replaces the chooser with a new one and opens it. */
    void launchChooser (const juce::String& title, const juce::File& start, int flags, const ChooserCallback& callback);

    juce::Component& host;
    PresetManager& presetManager;
    Tarrowind_TextButton presetNameButton;
    Tarrowind_ShapeButton previousPresetButton;
    Tarrowind_ShapeButton nextPresetButton;
    Tarrowind_ShapeButton savePresetButton;
    Tarrowind_ShapeButton loadPresetButton;
    ChooserCallback loadChooserCallback;
    ChooserCallback saveChooserCallback;
    std::unique_ptr<juce::FileChooser> fileChooser;
    FileRevealer revealFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetController)
};
} // namespace tarrowind
