#include "presets/PresetManager.h"

#include "engine/ProductConstants.h"

namespace tarrowind
{
namespace
{
// A tree replaced by an earlier load may carry the word in another case; it is
// found whatever its case, and the tree then keeps that spelling.
const juce::XmlElement* findParameterTree (const juce::XmlElement& root, const juce::Identifier& treeType)
{
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (treeType.toString()))
            return child;
    return nullptr;
}
} // namespace

void PresetManager::savePreset (const juce::File& file)
{
    juce::XmlElement root (ProductConstants::makerName);
    auto tree = valueTreeState->copyState().createXml();
    root.setAttribute ("product", ProductConstants::productDisplayName);
    root.setAttribute ("version", ProductConstants::productVersion);
    root.addChildElement (tree.release());

    // writeTo goes through a temporary file beside the target, so a failed write
    // leaves an existing preset whole.
    if (root.writeTo (file))
        setCurrentPreset (file.getFullPathName());
}

void PresetManager::loadPreset (const juce::File& file)
{
    const auto document = juce::XmlDocument::parse (file);
    if (document == nullptr)
        return;

    if (document->getTagName() != ProductConstants::makerName
        || document->getStringAttribute ("product") != ProductConstants::productDisplayName)
    {
        showPresetLoadError (file.getFileNameWithoutExtension());
        return;
    }

    const auto* tree = findParameterTree (*document, valueTreeState->copyState().getType());
    if (tree == nullptr)
        return;

    valueTreeState->replaceState (juce::ValueTree::fromXml (*tree));
    setCurrentPreset (file.getFullPathName());
}

juce::XmlElement PresetManager::createStateXml() const
{
    juce::XmlElement root (ProductConstants::makerName);
    root.addChildElement (valueTreeState->copyState().createXml().release());
    root.setAttribute ("presetPath", getCurrentPreset());
    return root;
}

void PresetManager::loadStateFromXml (const juce::XmlElement* xml)
{
    if (xml == nullptr || xml->getTagName() != ProductConstants::makerName)
        return;

    if (const auto* tree = findParameterTree (*xml, valueTreeState->copyState().getType()))
        valueTreeState->replaceState (juce::ValueTree::fromXml (*tree));

    const auto path = xml->getStringAttribute ("presetPath");
    if (path.isNotEmpty())
        setCurrentPreset (path);
}
} // namespace tarrowind
