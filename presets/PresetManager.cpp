#include "presets/PresetManager.h"

#include "engine/ProductConstants.h"

#include <cwctype>

namespace tarrowind
{
namespace
{
// Presets are listed in the order a case-insensitive file system shows them: code
// point by code point after towupper, so "_" sorts after every letter.
int compareIgnoringCase (const juce::String& a, const juce::String& b)
{
    auto pa = a.getCharPointer();
    auto pb = b.getCharPointer();

    for (;;)
    {
        const auto ca = static_cast<juce::juce_wchar> (std::towupper (static_cast<wint_t> (pa.getAndAdvance())));
        const auto cb = static_cast<juce::juce_wchar> (std::towupper (static_cast<wint_t> (pb.getAndAdvance())));

        // The terminating zero takes part in the comparison, so a shorter string sorts before its
        // extensions: "a" against "ab" compares 0 with "B" and gives -1.
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

// A case-sensitive file system can hold names that compare equal without regard to
// case ("a.sv" and "A.sv"); their exact text orders them, so that stepping visits each.
struct CaseInsensitivePathOrder
{
    static int compareElements (const juce::File& a, const juce::File& b)
    {
        const auto& pathA = a.getFullPathName();
        const auto& pathB = b.getFullPathName();
        const auto order = compareIgnoringCase (pathA, pathB);
        return order != 0 ? order : pathA.compare (pathB);
    }
};

// The current preset is the listed file of exactly its path when there is one, and
// otherwise the first that differs from it only in case (a path written with other
// capitals, on a file system that ignores them).
int indexOfCurrent (const juce::Array<juce::File>& sortedPresets, const juce::String& currentPath)
{
    int sameIgnoringCase = -1;
    for (int i = 0; i < sortedPresets.size(); ++i)
    {
        const auto& path = sortedPresets.getReference (i).getFullPathName();
        if (path == currentPath)
            return i;
        if (sameIgnoringCase < 0 && compareIgnoringCase (path, currentPath) == 0)
            sameIgnoringCase = i;
    }
    return sameIgnoringCase;
}
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (&state), currentPresetPath (ProductConstants::defaultPresetPath)
{
}

PresetManager::~PresetManager() = default;

juce::Array<juce::File> PresetManager::getAllPresets() const
{
    juce::Array<juce::File> presets;
    const juce::FileSearchPath folders (getPresetFolder().getFullPathName());

    for (int i = 0; i < folders.getNumPaths(); ++i)
        presets.addArray (folders[i].findChildFiles (juce::File::findFiles, false, ProductConstants::presetWildcard));

    return presets;
}

void PresetManager::setCurrentPreset (const juce::String& path)
{
    {
        // The lock covers just the assignment and is released before the message is posted.
        const juce::ScopedLock lock (currentPresetLock);
        currentPresetPath = path;
    }
    sendChangeMessage();
}

juce::String PresetManager::getCurrentPreset() const
{
    const juce::ScopedLock lock (currentPresetLock);
    return currentPresetPath;
}

juce::String PresetManager::getCurrentPresetName() const
{
    const auto path = juce::File (getCurrentPreset()).getFullPathName();
    const auto start = path.lastIndexOfChar (juce::File::getSeparatorChar()) + 1;
    const auto dot = path.lastIndexOfChar ('.');

    // A dot before the last part or at its very start cuts nothing. In "/a/b.c/Lead.v2.sv" start
    // is 7 and dot is 14, which gives "Lead.v2".
    return dot > start ? path.substring (start, dot) : path.substring (start);
}

juce::File PresetManager::getPresetFolder() const
{
    return juce::File (getCurrentPreset()).getParentDirectory();
}

void PresetManager::loadNextPreset() { stepPreset (1); }

void PresetManager::loadPreviousPreset() { stepPreset (-1); }

void PresetManager::stepPreset (int step)
{
    auto presets = getAllPresets();
    if (presets.size() > 1)
    {
        CaseInsensitivePathOrder order;
        presets.sort (order);
    }

    const auto index = indexOfCurrent (presets, juce::File (getCurrentPreset()).getFullPathName());

    // A current preset that is not among its folder's files (deleted, or restored
    // from another computer's session) falls back to the factory default.
    if (index < 0)
        return loadPreset (juce::File (ProductConstants::defaultPresetPath));

    const auto count = presets.size();
    loadPreset (presets[(index + step + count) % count]);
}

void PresetManager::showPresetLoadError (const juce::String& presetName)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle (ProductConstants::makerName + " " + ProductConstants::productDisplayName)
                             .withMessage ("Unable to read data from preset \"" + presetName
                                           + "\": incompatible format. Please remove this file from the preset folder.")
                             .withButton (TRANS ("OK"));

    // No callback is given: the box has a single button and nothing here depends on its result.
    juce::NativeMessageBox::showAsync (options, static_cast<juce::ModalComponentManager::Callback*> (nullptr));
}
} // namespace tarrowind
