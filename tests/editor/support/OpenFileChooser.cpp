/*
 * Finds the framework's file chooser dialogs among the desktop's windows and works them through
 * their own child components. Parts are looked up afresh by type, and buttons by caption, each
 * time they are needed. Entering a file and pressing a button only starts the completion;
 * waitUntilClosed then runs the message loop until the dialog is gone. Apart from isOpen and
 * waitUntilClosed, the methods called on a chooser need its dialog to be open.
 */
#include "tests/editor/support/OpenFileChooser.h"

#include "tests/editor/support/EditorTestSupport.h"

#include <stdexcept>

namespace morvane::test
{
namespace
{
// Searches depth first and returns the first match: each child is tested before its own children,
// and its whole subtree before the next sibling. The predicate is called unconditionally, so it
// must not be empty.
template <typename ComponentType>
ComponentType* findInside (juce::Component& parent, const std::function<bool (ComponentType&)>& matches)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* candidate = dynamic_cast<ComponentType*> (child); candidate != nullptr && matches (*candidate))
            return candidate;
        if (auto* found = findInside (*child, matches))
            return found;
    }
    return nullptr;
}

template <typename ComponentType>
ComponentType& theOneInside (juce::Component& parent, const std::function<bool (ComponentType&)>& matches = {})
{
    // Wraps the optional predicate so that an empty one accepts the first component of the type.
    auto* found = findInside<ComponentType> (parent, [&] (ComponentType& c) { return ! matches || matches (c); });
    // The result is a reference, so a missing part ends the test with an exception.
    if (found == nullptr)
        throw std::runtime_error ("the chooser dialog lacks a part it always has");
    return *found;
}

juce::TextButton& buttonInside (juce::Component& parent, const juce::String& text)
{
    return theOneInside<juce::TextButton> (parent, [&] (juce::TextButton& b) { return b.getButtonText() == text; });
}
} // namespace

std::vector<OpenFileChooser> OpenFileChooser::all()
{
    // Each entry refers to its dialog through a SafePointer, which turns null when the dialog is
    // deleted; a chooser kept by a test therefore notices the closing.
    std::vector<OpenFileChooser> found;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
            found.push_back (OpenFileChooser (*box));
    return found;
}

OpenFileChooser OpenFileChooser::theOnlyOne()
{
    runMessageLoopUntil ([] { return ! all().empty(); });
    // The wait ends as soon as one dialog is there, or when it gives up, so the dialogs are
    // counted again here.
    auto open = all();
    if (open.size() == 1)
        return open.front();

    ADD_FAILURE() << open.size() << " file chooser dialogs are open, expected one";
    return OpenFileChooser();
}

juce::String OpenFileChooser::title() const { return dialog->getName(); }
juce::File OpenFileChooser::folder() const { return browser().getRoot(); }
juce::File OpenFileChooser::proposedFile() const { return browser().getSelectedFile (0); }
bool OpenFileChooser::isSaveMode() const { return browser().isSaveMode(); }
juce::String OpenFileChooser::actionText() const { return browser().getActionVerb(); }
bool OpenFileChooser::accepts (const juce::File& file) const { return browser().isFileSuitable (file); }
bool OpenFileChooser::canComplete() const { return buttonInside (*dialog, actionText()).isEnabled(); }
bool OpenFileChooser::isOwnWindow() const { return dialog->isOnDesktop() && dialog->getParentComponent() == nullptr; }

bool OpenFileChooser::fileNameCanBeTyped() const
{
    return ! theOneInside<juce::TextEditor> (browser()).isReadOnly();
}

void OpenFileChooser::choose (const juce::File& file)
{
    // The click is handled later, so the dialog is still open when this returns.
    enter (file);
    press (actionText());
}

void OpenFileChooser::closeWithChoice (const juce::File& file)
{
    enter (file);
    constexpr int chosen = 1;
    // Ends the modal state directly with the result for a made choice, without a click on the
    // action button.
    dialog->exitModalState (chosen);
}

void OpenFileChooser::enter (const juce::File& file)
{
    // The browser resolves the typed name against its root folder, so both have to be set to
    // propose the full path.
    browser().setRoot (file.getParentDirectory());
    browser().setFileName (file.getFileName());
}

void OpenFileChooser::cancel()
{
    // Buttons are found by their visible text, so the caption goes through the same translation as
    // the dialog's.
    press (TRANS ("Cancel"));
}

testing::AssertionResult OpenFileChooser::waitUntilClosed()
{
    // Closing is recognised by the SafePointer turning null, that is, by the deletion of the
    // dialog and not merely by its being hidden.
    if (runMessageLoopUntil ([this] { return dialog == nullptr; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the chooser \"" << title() << "\" is still open";
}

juce::FileBrowserComponent& OpenFileChooser::browser() const
{
    return theOneInside<juce::FileBrowserComponent> (*dialog);
}

void OpenFileChooser::press (const juce::String& buttonText)
{
    // As a click would: the button's click message is handled on the message loop, after
    // the file name box has told the dialog of the new name.
    buttonInside (*dialog, buttonText).triggerClick();
}
} // namespace morvane::test
