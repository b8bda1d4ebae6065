#include "presets/PresetManager.h"

#include "engine/ProductConstants.h"
#include "presets/RegularFileReader.h"
#include "presets/XmlSafetyCheck.h"

#include <cmath>

namespace tarrowind
{
namespace
{
// A preset of ours is well under a kilobyte; a file far beyond this is not a preset, and
// reading it whole on the message thread could exhaust memory.
constexpr size_t maximumPresetFileBytes = 16 * 1024 * 1024;

// A tree replaced by an earlier load may carry the word in another case; it is
// found whatever its case, and the tree then keeps that spelling.
const juce::XmlElement* findParameterTree (const juce::XmlElement& root, const juce::Identifier& treeType)
{
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (treeType.toString()))
            return child;
    return nullptr;
}

// The framework's number reader gathers the digits of an exponent in an int without a
// limit, which overflows (undefined behaviour) beyond nine significant digits. Such a
// number lies beyond every double anyway, so it is replaced by the infinity or zero
// that it stands for.
juce::var withReadableExponent (const juce::var& value)
{
    if (! value.isString())
        return value;

    const auto text = value.toString();
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    auto mantissaIsZero = true;
    for (auto pointSeen = false;; ++p)
    {
        if (p.isDigit())
            mantissaIsZero = mantissaIsZero && *p == '0';
        else if (*p == '.' && ! pointSeen)
            pointSeen = true;
        else
            break;
    }

    if (*p != 'e' && *p != 'E')
        return value;

    ++p;
    const auto negativeExponent = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    while (*p == '0')
        ++p;

    int exponentDigits = 0;
    for (; p.isDigit(); ++p)
        ++exponentDigits;

    if (exponentDigits <= 9)
        return value;

    if (mantissaIsZero || negativeExponent)
        return "0";
    return negative ? "-inf" : "inf";
}

// What the parameter state reads from each child must be what it writes back. A name
// given twice is read from its first occurrence but written from its last, so only the
// first is kept. The "value" of a child that names a parameter is made safe to read as
// a number, and "nan" would reach the parameter unchecked, since it passes every clamp:
// it is no value at all, so the parameter takes its default, as for a missing one.
// Infinities need nothing: they clamp to the range ends. A child that names no parameter
// is never read as a number, and its value is written back as it came.
juce::ValueTree withReadableChildren (juce::ValueTree tree, const juce::AudioProcessorValueTreeState& state)
{
    static const juce::Identifier idProperty ("id"), valueProperty ("value");

    for (auto child : tree)
    {
        juce::NamedValueSet firstValues;
        for (int i = 0; i < child.getNumProperties(); ++i)
        {
            const auto name = child.getPropertyName (i);
            if (! firstValues.contains (name))
                firstValues.set (name, child.getProperty (name));
        }

        const auto* value = firstValues.getVarPointer (valueProperty);
        if (value != nullptr && state.getParameter (firstValues[idProperty].toString()) != nullptr)
        {
            const auto readable = withReadableExponent (*value);
            if (std::isnan (static_cast<float> (readable)))
                firstValues.remove (valueProperty);
            else
                firstValues.set (valueProperty, readable);
        }

        child.removeAllProperties (nullptr);
        for (const auto& property : firstValues)
            child.setProperty (property.name, property.value, nullptr);
    }

    return tree;
}

// For a parameter that the new tree does not list, the framework appends a child
// without "value", which on 7.0.5 sets the parameter to its default at once. Its child is
// added here instead, holding the value the parameter has, so that it keeps it and the
// next save writes it. The children go in the order of their IDs, as the framework
// appends its own (its parameter state keeps its parameters in a map by ID), so what is
// saved afterwards is laid out as it would be without them.
juce::ValueTree withEveryParameter (juce::ValueTree tree, juce::AudioProcessorValueTreeState& state,
                                    const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    static const juce::Identifier paramType ("PARAM"), idProperty ("id"), valueProperty ("value");

    juce::StringArray ids;
    for (auto* parameter : parameters)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ids.add (ranged->getParameterID());
    ids.sort (false);

    for (const auto& id : ids)
        if (! tree.getChildWithProperty (idProperty, id).isValid())
            tree.appendChild (juce::ValueTree (paramType, { { idProperty, id },
                                                            { valueProperty, state.getRawParameterValue (id)->load() } }),
                              nullptr);

    return tree;
}

void replaceParameters (juce::AudioProcessorValueTreeState& state, const juce::XmlElement& tree)
{
    const auto& parameters = state.processor.getParameters();
    state.replaceState (withEveryParameter (withReadableChildren (juce::ValueTree::fromXml (tree), state), state, parameters));
}

// The file's text as the framework's XML reader would take it (a byte-order mark
// chooses UTF-16 or is skipped), or nothing when its bytes are not text that the
// framework's strings can hold safely. The framework's own conversion reads a byte
// past the end of a file that holds nothing but the UTF-8 mark, so that is done here.
juce::String readPresetText (const juce::File& file)
{
    const auto bytes = readRegularFile (file, maximumPresetFileBytes);
    if (! bytes.has_value())
        return {};

    const auto* data = static_cast<const char*> (bytes->getData());
    auto size = bytes->getSize();

    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                      || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
        return juce::String::createStringFromData (data, static_cast<int> (size));

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        size -= 3;
    }

    if (! XmlSafetyCheck::isValidUtf8 (data, size))
        return {};

    return juce::String::fromUTF8 (data, static_cast<int> (size));
}

std::unique_ptr<juce::XmlElement> readPresetDocument (const juce::File& file)
{
    const auto text = readPresetText (file);
    if (! XmlSafetyCheck::isSafeToParse (text))
        return nullptr;

    return juce::XmlDocument::parse (text);
}

// XmlElement::writeTo (File) goes through a temporary file too, but it misses a short
// write (a full disk) and would then move a truncated file over the old preset. Here
// the temporary file must hold every byte before it replaces anything, and a folder
// is never replaced by a preset.
bool writeThroughTemporaryFile (const juce::XmlElement& root, const juce::File& target)
{
    if (target.isDirectory())
        return false;

    juce::MemoryOutputStream text;
    root.writeTo (text, juce::XmlElement::TextFormat());

    const juce::TemporaryFile temporary (target);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.write (text.getData(), text.getDataSize()))
            return false;

        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    return temporary.getFile().getSize() == static_cast<juce::int64> (text.getDataSize())
        && temporary.overwriteTargetFileWithTemporary();
}
} // namespace

void PresetManager::savePreset (const juce::File& file)
{
    juce::XmlElement root (ProductConstants::makerName);
    auto tree = valueTreeState->copyState().createXml();
    root.setAttribute ("product", ProductConstants::productDisplayName);
    root.setAttribute ("version", ProductConstants::productVersion);
    root.addChildElement (tree.release());

    if (writeThroughTemporaryFile (root, file))
        setCurrentPreset (file.getFullPathName());
}

void PresetManager::loadPreset (const juce::File& file)
{
    const auto document = readPresetDocument (file);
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

    replaceParameters (*valueTreeState, *tree);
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
        replaceParameters (*valueTreeState, *tree);

    const auto path = xml->getStringAttribute ("presetPath");
    if (path.isNotEmpty())
        setCurrentPreset (path);
}
} // namespace tarrowind
