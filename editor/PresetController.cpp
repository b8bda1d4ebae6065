/*
 * Turns presses on the preset bar into preset manager calls and file dialogs. Icon presses arrive
 * as button clicks, presses on the name as mouse events that carry the modifier keys. Launching a
 * dialog does not wait for an answer: its completion later passes the chosen file to the manager,
 * and the name shown follows from the manager's change message, not from the press. The
 * completions capture the controller, which also owns the chooser that calls them.
 */
#include "editor/PresetController.h"

#include "editor/EditorLook.h"
#include "engine/ProductConstants.h"

namespace tarrowind
{
namespace
{
// The name sits between equal margins of the layout width; the icon buttons are
// placed from the layout's right edge, one pixel lower than the name.
constexpr int nameMargin = 150;
constexpr int nameTop = 15;
constexpr int nameHeight = 20;
constexpr int iconTop = 16;
constexpr int iconSize = 20;
// Distances from the layout's right edge to each icon's left edge. With icons 20 wide, 111, 86 and
// 61 leave gaps of 5 between neighbours, the step to 34 leaves 7, and 14 pixels remain at the
// right.
constexpr int previousFromRight = 111;
constexpr int nextFromRight = 86;
constexpr int loadFromRight = 61;
constexpr int saveFromRight = 34;

const juce::Colour iconUpColour = juce::Colours::gainsboro;
const juce::Colour iconDownColour = juce::Colours::grey;

constexpr bool useNativeDialog = true;
constexpr bool browseFilePackages = false;
constexpr bool nestedComponentEvents = false;

/** A factory preset proposed for saving lands under the same name in the user folder
    beside the factory folder. Case-sensitive, with this platform's separator. */
juce::File proposedSaveFile (const juce::String& currentPreset)
{
    // The separators on both sides make only a whole folder name match: /Factory/Pad becomes
    // /User/Pad, while /FactoryOld/Pad stays as it is. A preset outside a factory folder is
    // therefore proposed at its own path.
    const auto separator = juce::File::getSeparatorString();
    return juce::File (juce::File (currentPreset)
                           .getFullPathName()
                           .replace (separator + "Factory" + separator, separator + "User" + separator));
}
} // namespace

void PresetController::revealInFileBrowser (const juce::File& file)
{
    file.revealToUser();
}

PresetController::PresetController (juce::Component& hostComponent, PresetManager& manager, int width,
                                    FileRevealer revealer)
    : host (hostComponent), presetManager (manager), revealFile (std::move (revealer))
{
    // A layout width of 500 gives a name 200 wide, from 150 to 350; the width must exceed 300 for
    // the name to have any room.
    presetNameButton.setBounds (nameMargin, nameTop, width - 2 * nameMargin, nameHeight);
    // Set once by hand, because change messages only tell of presets that become current after the
    // registration below.
    presetNameButton.setDisplayText (presetManager.getCurrentPresetName());
    host.addAndMakeVisible (presetNameButton);

    const struct
    {
        Tarrowind_ShapeButton& button;
        int fromRight;
        Tarrowind_ShapeButton::Icon icon;
    } iconButtons[] = {
        { previousPresetButton, previousFromRight, Tarrowind_ShapeButton::leftChevron },
        { nextPresetButton, nextFromRight, Tarrowind_ShapeButton::rightChevron },
        { loadPresetButton, loadFromRight, Tarrowind_ShapeButton::roundedBox },
        { savePresetButton, saveFromRight, Tarrowind_ShapeButton::plusSign },
    };
    for (const auto& b : iconButtons)
    {
        b.button.setBounds (width - b.fromRight, iconTop, iconSize, iconSize);
        b.button.setShape (b.icon);
        b.button.setColour (buttonUpColourId, iconUpColour);
        b.button.setColour (buttonDownColourId, iconDownColour);
        b.button.addListener (this);
        host.addAndMakeVisible (b.button);
    }

    presetManager.addChangeListener (this);
    // The name button is followed as a mouse source, not as a button, because a button click
    // carries no modifier keys. Events of its child components are left out.
    presetNameButton.addMouseListener (this, nestedComponentEvents);

    loadChooserCallback = handChosenFileTo ([this] (const juce::File& file) { presetManager.loadPreset (file); });

    // Only the factory folder is installed: the user folder that a factory preset is
    // proposed in does not exist before the first save, and the save would fail
    // without a word.
    saveChooserCallback = handChosenFileTo (
        [this] (const juce::File& file)
        {
            file.getParentDirectory().createDirectory();
            presetManager.savePreset (file);
        });
}

PresetController::~PresetController()
{
    // The preset manager outlives the controller and would otherwise keep a pointer to a destroyed
    // listener. The icon buttons need no such step, as they are members and go together with their
    // listener.
    presetManager.removeChangeListener (this);
    presetNameButton.removeMouseListener (this);
}

PresetController::ChooserCallback PresetController::handChosenFileTo (std::function<void (const juce::File&)> action)
{
    return [action = std::move (action)] (const juce::FileChooser& chooser)
    {
        const auto chosen = chooser.getResult();
        // A cancelled dialog gives an empty file and ends here, so the actions never have to deal
        // with one.
        if (chosen != juce::File())
            action (chosen);
    };
}

void PresetController::buttonClicked (juce::Button* button)
{
    if (button == &savePresetButton)
        openSavePresetDialog();
    if (button == &previousPresetButton)
        presetManager.loadPreviousPreset();
    if (button == &nextPresetButton)
        presetManager.loadNextPreset();
    // The load icon starts at the preset folder, unlike a plain press on the name, which starts at
    // the current preset.
    if (button == &loadPresetButton)
        openLoadPresetDialog (false);
}

void PresetController::changeListenerCallback (juce::ChangeBroadcaster*)
{
    presetNameButton.setDisplayText (presetManager.getCurrentPresetName());
}

void PresetController::mouseDown (const juce::MouseEvent& e)
{
    // Ctrl has to be tested before Alt, or a press with both keys would open the chooser.
    if (e.mods.isCtrlDown())
        revealFile (juce::File (presetManager.getCurrentPreset()));
    else if (e.mods.isAltDown())
        openLoadPresetDialog (false);
    else
        openLoadPresetDialog (true);
}

void PresetController::openSavePresetDialog()
{
    // No overwrite warning: saving over an existing preset is the usual way to update it.
    launchChooser ("Save Preset", proposedSaveFile (presetManager.getCurrentPreset()),
                   juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                   saveChooserCallback);
}

void PresetController::openLoadPresetDialog (bool atCurrentPreset)
{
    const auto start = atCurrentPreset ? juce::File (presetManager.getCurrentPreset())
                                       : juce::File (ProductConstants::presetRootFolder);
    launchChooser ("Load Preset", start,
                   juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                   loadChooserCallback);
}

void PresetController::launchChooser (const juce::String& title, const juce::File& start, int flags,
                                      const ChooserCallback& callback)
{
    // The chooser is a member because launchAsync returns while the dialog is still open, and a
    // local one would be destroyed at that point. Assigning a new one destroys its predecessor,
    // whose completion is then dropped.
    fileChooser = std::make_unique<juce::FileChooser> (title, start, ProductConstants::presetWildcard, useNativeDialog,
                                                       browseFilePackages, nullptr);
    fileChooser->launchAsync (flags, callback);
}
} // namespace tarrowind
