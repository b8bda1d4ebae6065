#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace morvane::test
{
/** A file chooser dialog of the framework's own that is open on the display, seen and
    worked as a person would: what it shows, and its buttons.

    On a system without a desktop dialog program, juce::FileChooser opens this dialog
    (a FileChooserDialogBox around a FileBrowserComponent, as a modal window of its own)
    for the native dialog as well, so a test completes the real chooser through it.
    Message thread only.
*/
class OpenFileChooser
{
public:
    /** The chooser dialogs on the display now. */
    static std::vector<OpenFileChooser> all();

    /** Lets the message loop run until exactly one chooser is open (for a little while
        at most) and returns it. Adds a failure when there is none or several; then the
        result is not open (check isOpen before using it). */
    static OpenFileChooser theOnlyOne();

    bool isOpen() const { return dialog != nullptr; }

    juce::String title() const;

    /** The folder shown. */
    juce::File folder() const;

    /** The file the dialog would hand back now: the folder with the text of the file
        name box. */
    juce::File proposedFile() const;

    bool isSaveMode() const;

    /** The text of the button that completes the dialog ("Save", "Open", "Choose"). */
    juce::String actionText() const;

    /** Whether the dialog lists and accepts the file (its patterns and its flags). */
    bool accepts (const juce::File& file) const;

    /** Whether a file name can be typed (not so when several files may be chosen). */
    bool fileNameCanBeTyped() const;

    /** Whether the action button can be pressed with what is entered now. */
    bool canComplete() const;

    /** A window of its own on the display, not a child of another component. */
    bool isOwnWindow() const;

    /** Goes to the file's folder, enters its name and presses the action button. */
    void choose (const juce::File& file);

    /** Presses Cancel. */
    void cancel();

    /** Goes to the file's folder, enters its name and closes the dialog with that choice,
        as the action button does once nothing needs confirming; the chooser's completion
        is then still to come on the message loop. */
    void closeWithChoice (const juce::File& file);

    /** Lets the message loop run until the dialog has gone (for a little while at most). */
    testing::AssertionResult waitUntilClosed();

private:
    OpenFileChooser() = default;
    explicit OpenFileChooser (juce::FileChooserDialogBox& box) : dialog (&box) {}

    void enter (const juce::File& file);

    juce::FileBrowserComponent& browser() const;
    void press (const juce::String& buttonText);

    juce::Component::SafePointer<juce::FileChooserDialogBox> dialog;
};
} // namespace morvane::test
