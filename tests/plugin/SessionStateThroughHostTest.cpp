// Through the built VST3, as a DAW keeps it: the session data that a host saves brings
// a fresh instance back to every parameter value and to the current preset, and data
// that is not the plug-in's own leaves an instance as it was.

#include "tests/support/BinaryXml.h"
#include "tests/support/HostedPlugin.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using morvane::test::binaryXmlBlock;
using morvane::test::HostedPlugin;

constexpr int blockSize = 512;

const juce::StringArray parameterNames { "Range", "Feedback", "Frequency", "Rate N", "Rate D",
                                         "Sync",  "Stereo",   "Level",     "Mix" };

/** A preset file below the test's home folder, named with characters that XML and the
    host's session data must both carry unchanged. */
juce::File writeUserPreset()
{
    const auto file = juce::File ("~/.local/share/Tarrowind/Morvane v2/Presets/User")
                          .getChildFile (juce::CharPointer_UTF8 ("Wide & \"odd\" <t\xc3\xa9st>.sv"));
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                          "<Tarrowind product=\"Morvane v2\" version=\"2.1.0\">\r\n  <Parameters>\r\n"
                          "    <PARAM id=\"Mix\" value=\"37.5\"/>\r\n  </Parameters>\r\n</Tarrowind>\r\n");
    return file;
}

/** A saved state of the plug-in's layout: a root with the preset path around a parameter tree. */
juce::MemoryBlock pluginState (const juce::String& presetPath, const juce::String& parameterTree,
                               const juce::String& rootTag = "Tarrowind")
{
    auto root = juce::parseXML ("<" + rootTag + ">" + parameterTree + "</" + rootTag + ">");
    root->setAttribute ("presetPath", presetPath);
    return binaryXmlBlock (root->toString (juce::XmlElement::TextFormat().singleLine()));
}

/** What the plug-in's own bytes say its current preset is. */
juce::String presetPathIn (const juce::MemoryBlock& componentState)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (componentState.getData(), static_cast<int> (componentState.getSize()));
    return xml != nullptr ? xml->getStringAttribute ("presetPath") : juce::String();
}

std::vector<float> valuesOf (const HostedPlugin& plugin)
{
    std::vector<float> values;
    for (const auto& name : parameterNames)
        values.push_back (plugin.parameterValue (name));
    return values;
}

/** The host keeps the positions it set itself until the plug-in reports back, which it
    does after a restore, and a position that went through a parameter's range can come
    back one step of a float away; the plug-in's own bytes are compared exactly. */
void expectSamePositions (const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1.0e-6f) << parameterNames[static_cast<int> (i)];
}

juce::StringArray textsOf (const HostedPlugin& plugin)
{
    juce::StringArray texts;
    for (const auto& name : parameterNames)
        texts.add (plugin.parameterText (name));
    return texts;
}

/** One block, so that the values the host set reach the plug-in. */
void processOneBlock (HostedPlugin& plugin)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    plugin.process (buffer);
}

/** An instance with a preset of its own and every parameter moved away from its default;
    the stepped parameters go to one of their steps, where the host's view and the
    plug-in's agree. */
void moveEverything (HostedPlugin& plugin, const juce::String& presetPath)
{
    plugin.setComponentState (pluginState (presetPath, "<Parameters><PARAM id=\"Mix\" value=\"37.5\"/></Parameters>"));
    const std::pair<const char*, float> positions[] = {
        { "Range", 0.05f },          { "Feedback", 0.15f }, { "Frequency", 0.25f }, { "Rate N", 11.0f / 31.0f },
        { "Rate D", 7.0f / 15.0f }, { "Sync", 1.0f },      { "Stereo", 0.65f },    { "Level", 0.75f },
    };
    for (const auto& [name, position] : positions)
        plugin.setParameter (name, position);
    processOneBlock (plugin);
}
} // namespace

TEST (SessionStateThroughHost, AFreshInstanceTakesBackEveryValueAndThePresetPath)
{
    const auto preset = writeUserPreset();
    HostedPlugin original;
    original.prepare (48000.0, blockSize);
    moveEverything (original, preset.getFullPathName());
    ASSERT_EQ (presetPathIn (original.getComponentState()), preset.getFullPathName());
    const auto session = original.getState();

    HostedPlugin restored;
    restored.prepare (48000.0, blockSize);
    restored.setState (session);
    processOneBlock (restored);

    expectSamePositions (valuesOf (restored), valuesOf (original));
    EXPECT_EQ (textsOf (restored), textsOf (original));
    EXPECT_EQ (restored.parameterText ("Mix"), "37.5 %");
    EXPECT_EQ (presetPathIn (restored.getComponentState()), preset.getFullPathName());
    EXPECT_EQ (restored.getComponentState(), original.getComponentState()) << "the plug-in's bytes, unchanged";
}

TEST (SessionStateThroughHost, AStateThatListsSomeParametersLeavesTheRestAsTheyWere)
{
    HostedPlugin plugin;
    plugin.prepare (48000.0, blockSize);
    moveEverything (plugin, "/Sessions/Before.sv");
    auto expectedPositions = valuesOf (plugin);
    auto expectedTexts = textsOf (plugin);
    const auto mix = parameterNames.indexOf ("Mix");
    expectedPositions[static_cast<size_t> (mix)] = 0.0f;
    expectedTexts.set (mix, "0.0 %");

    plugin.setComponentState (pluginState ("/Sessions/After.sv", "<Parameters><PARAM id=\"Mix\" value=\"0\"/></Parameters>"));
    processOneBlock (plugin);

    expectSamePositions (valuesOf (plugin), expectedPositions);
    EXPECT_EQ (textsOf (plugin).joinIntoString (", ").toStdString(), expectedTexts.joinIntoString (", ").toStdString());
    EXPECT_EQ (presetPathIn (plugin.getComponentState()), "/Sessions/After.sv");
}

TEST (SessionStateThroughHost, DataThatIsNotThePluginsOwnChangesNothing)
{
    HostedPlugin plugin;
    plugin.prepare (48000.0, blockSize);
    moveEverything (plugin, "/Sessions/Before.sv");
    const auto componentBefore = plugin.getComponentState();
    const auto valuesBefore = valuesOf (plugin);

    const juce::String mixTree = "<Parameters><PARAM id=\"Mix\" value=\"0\"/></Parameters>";
    const auto valid = pluginState ("/Sessions/After.sv", mixTree);
    auto otherMagic = valid;
    otherMagic[1] = 'X';
    const auto deep = juce::String::repeatedString ("<d>", 500000) + juce::String::repeatedString ("</d>", 500000);

    const std::pair<const char*, juce::MemoryBlock> foreign[] = {
        { "nothing", {} },
        { "a few bytes", juce::MemoryBlock ("VC2!", 4) },
        { "another format", juce::MemoryBlock ("\x01\x02\x03\x04 some other plug-in's chunk", 32) },
        { "another magic", otherMagic },
        { "cut in half", juce::MemoryBlock (valid.getData(), valid.getSize() / 2) },
        { "another maker's root", pluginState ("/Sessions/After.sv", mixTree, "Someone") },
        { "the root in other letters", pluginState ("/Sessions/After.sv", mixTree, "TARROWIND") },
        { "nested far too deep",
          binaryXmlBlock ("<Tarrowind presetPath=\"/Sessions/After.sv\"><Parameters>" + deep + "</Parameters></Tarrowind>") },
    };

    for (const auto& [what, data] : foreign)
    {
        SCOPED_TRACE (what);
        plugin.setComponentState (data);
        processOneBlock (plugin);

        expectSamePositions (valuesOf (plugin), valuesBefore);
        EXPECT_EQ (plugin.getComponentState(), componentBefore);
    }

    plugin.setState (juce::MemoryBlock ("not a session", 13));
    processOneBlock (plugin);
    EXPECT_EQ (plugin.getComponentState(), componentBefore);
}
