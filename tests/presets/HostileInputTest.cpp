/*
 * Feeds damaged, odd and oversized documents to the plug-in and checks that each is either taken
 * as expected or leaves no trace. A test first puts the processor into a known state, then
 * delivers the bytes, then compares parameters, current preset and alerts with that state or reads
 * back Mix. Most tests do so by both routes, a preset file and a saved state. The order matters,
 * because the check for no trace compares with what the last set-up recorded.
 */
#include "PresetTestSupport.h"
#include "tests/support/BinaryXml.h"

#include <functional>

namespace morvane::test
{
namespace
{
/** The text's bytes with the first byte of a word replaced, to break its encoding. */
juce::MemoryBlock withByteAt (const juce::String& text, const juce::String& word, char byte)
{
    // The word must occur in the text with only ASCII before it, since a character index serves as
    // the byte offset.
    auto bytes = bytesOf (text);
    bytes[static_cast<size_t> (text.indexOf (word))] = byte;
    return bytes;
}

// With depth 2, tag d and x inside, this gives <d><d>x</d></d>.
juce::String nested (const juce::String& tag, int depth, const juce::String& inside = {})
{
    return juce::String::repeatedString ("<" + tag + ">", depth) + inside + juce::String::repeatedString ("</" + tag + ">", depth);
}

/** The same bytes reach the plug-in once as a preset file and once inside a saved state. */
class HostileInputTest : public PresetTreeTest
{
protected:
    enum class Route
    {
        presetFile,
        savedState
    };

    // A failed write ends only this function, not the test that called it, though the test is
    // still marked as failed.
    void deliver (Route route, const juce::MemoryBlock& xmlText)
    {
        if (route == Route::presetFile)
        {
            const auto file = factoryFolder().getChildFile ("Hostile.sv");
            file.getParentDirectory().createDirectory();
            ASSERT_TRUE (file.replaceWithData (xmlText.getData(), xmlText.getSize()));
            presets.loadPreset (file);
        }
        else
        {
            const auto block = binaryXmlBlock (xmlText);
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        }
    }

    /** A document that either route accepts: a preset of ours that also carries a path. */
    static juce::String document (const juce::String& parameterTreeContent, const juce::String& treeTag = "Parameters")
    {
        // The path differs from the one set beforehand, so a document that is taken in by mistake
        // shows in the current preset even if its parameters do not.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Tarrowind product=\"Morvane v2\" version=\"2.1.0\" "
               "presetPath=\"/Presets/After.sv\"><"
             + treeTag + ">" + parameterTreeContent + "</" + treeTag + "></Tarrowind>\r\n";
    }

    void setDistinctiveState()
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (0.25f);
        // Read back from the processor rather than assumed, so the later comparison holds even if
        // a parameter rounds the value it is given.
        before = allValues (processor);
        presets.setCurrentPreset ("/Presets/Before.sv");
    }

    // Valid only after setDistinctiveState, and only while no earlier delivery has left an alert
    // in the recorder.
    void expectIgnored()
    {
        EXPECT_EQ (allValues (processor), before);
        EXPECT_EQ (presets.getCurrentPreset(), "/Presets/Before.sv");
        EXPECT_TRUE (alerts.alerts.empty());
    }

    std::vector<float> before;
    AlertRecorder alerts;

    // nameOf relies on this order: index 0 is the preset file, index 1 the saved state.
    static constexpr Route routes[] = { Route::presetFile, Route::savedState };
};

const char* nameOf (int route) { return route == 0 ? "preset file" : "saved state"; }
} // namespace

TEST_F (HostileInputTest, DamagedTextIsIgnoredWithoutAWord)
{
    const auto valid = document ("<PARAM id=\"Mix\" value=\"37.5\"/>");
    // The binary entries state their length because the first one starts with a zero byte, which
    // would end a C string at once. In the encoding cases, 0xff can occur nowhere in UTF-8, and
    // 0xe2 opens a three-byte character but is followed by a plain x. The entity a refers to
    // itself twice, so expanding it would never end. A million levels would exhaust the stack of a
    // parser that recurses once per level.
    const std::pair<const char*, juce::MemoryBlock> inputs[] = {
        { "empty", {} },
        { "not XML", bytesOf ("Morvane v2, Mix 37.5") },
        { "binary", juce::MemoryBlock ("\x00\xff\x13\x80\x7f\xfe", 6) },
        { "a byte-order mark alone", juce::MemoryBlock ("\xef\xbb\xbf", 3) },
        { "nested far too deep", bytesOf (document (nested ("d", 1000000, "<PARAM id=\"Mix\" value=\"37.5\"/>"))) },
        { "deep nesting as the whole text", bytesOf (nested ("a", 1000000)) },
        { "not UTF-8", withByteAt (valid, "Mix", '\xff') },
        { "a character cut short", withByteAt (valid, "ix\"", '\xe2') },
        { "an entity that expands to markup", bytesOf (document ("&<PARAM id=\"Mix\" value=\"37.5\"/>;")) },
        { "a document type with entities", bytesOf ("<!DOCTYPE t [<!ENTITY a \"&a;&a;\">]>" + valid) },
        { "unterminated comment", bytesOf (valid.replace ("<Parameters>", "<Parameters><!-- open")) },
        { "an instruction followed by text", bytesOf (valid.replace ("<Parameters>", "<Parameters><?pi?>text")) },
        { "root only", bytesOf ("<Tarrowind product=\"Morvane v2\" presetPath=\"/Presets/After.sv\">") },
    };

    for (int route = 0; route < 2; ++route)
        for (const auto& [what, bytes] : inputs)
        {
            SCOPED_TRACE (juce::String (nameOf (route)) + ": " + what);
            // Set anew for each input, so that a change let through by one cannot carry over into
            // the check of the next.
            setDistinctiveState();
            deliver (routes[route], bytes);
            expectIgnored();
        }
}

TEST_F (HostileInputTest, EveryCutOfAValidTextIsIgnored)
{
    const auto valid = bytesOf (document ("<PARAM id=\"Mix\" value=\"37.5\"/><PARAM id=\"Range\" value=\"1.5\"/>"));
    // The longest cut tried is one byte shorter than this, so it still lacks the final > of
    // </Parameters>. Many cuts already hold one or both PARAM elements complete, and even then
    // neither may be applied.
    const auto rootEnd = valid.toString().lastIndexOf ("</Tarrowind>");

    for (int route = 0; route < 2; ++route)
        for (int length = 0; length < rootEnd; ++length)
        {
            SCOPED_TRACE (juce::String (nameOf (route)) + ", first bytes: " + juce::String (length));
            setDistinctiveState();
            deliver (routes[route], juce::MemoryBlock (valid.getData(), static_cast<size_t> (length)));
            expectIgnored();
        }
}

TEST_F (HostileInputTest, LargeButValidTextStillLoads)
{
    // About 1.86 million characters (60000 times 31), with Mix placed after them, so the value
    // arrives only if the whole run is read through.
    const auto unknownChildren = juce::String::repeatedString ("<PARAM id=\"Unknown\" value=\"1\"/>", 60000);
    // 50 levels have to pass where the test of damaged text has a million refused.
    const auto validNesting = nested ("Deeper", 50, "<Note text=\"deep but fine\"/>");
    // Markup inside CDATA or a comment is mere text, so the Mix of 0 there must not count; single
    // quotes and spaces around the equals sign are legal XML. The last input shows that the case
    // of the tree's tag does not matter, unlike that of the root.
    const juce::String inputs[] = {
        document (unknownChildren + "<PARAM id=\"Mix\" value=\"37.5\"/>"),
        document (validNesting + "<PARAM id=\"Mix\" value=\"37.5\"/>"),
        document ("<![CDATA[<PARAM id=\"Mix\" value=\"0\"/>]]><!-- <PARAM/> --><PARAM id='Mix' value = '37.5'/>"),
        document ("<PARAM id=\"Mix\" value=\"37.5\"/>", "PARAMETERS"),
    };

    for (int route = 0; route < 2; ++route)
        for (const auto& input : inputs)
        {
            SCOPED_TRACE (juce::String (nameOf (route)) + ": " + input.substring (0, 160));
            setDistinctiveState();
            deliver (routes[route], bytesOf (input));
            EXPECT_EQ (valueOf (processor, "Mix"), 37.5f);
        }
}

TEST_F (HostileInputTest, APresetFileMayStartWithAByteOrderMark)
{
    const auto text = document ("<PARAM id=\"Mix\" value=\"37.5\"/>");
    juce::MemoryOutputStream utf8, utf16;
    utf8.write ("\xef\xbb\xbf", 3);
    utf8 << text;
    // The stream writes the low byte first, so the file starts with FF FE, the little-endian
    // UTF-16 mark.
    utf16.writeShort (static_cast<short> (0xfeff));
    // One 16-bit unit per character is enough because the document is pure ASCII; characters
    // beyond 0xffff would need surrogate pairs.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        utf16.writeShort (static_cast<short> (p.getAndAdvance()));

    for (const auto* bytes : { &utf8, &utf16 })
    {
        setDistinctiveState();
        deliver (Route::presetFile, bytes->getMemoryBlock());
        EXPECT_EQ (valueOf (processor, "Mix"), 37.5f);
    }
}

TEST_F (HostileInputTest, AFileBeyondAnyPresetSizeIsNotRead)
{
    setDistinctiveState();
    // Spaces inside the tree keep the document well formed, so its size, a little over 17 MiB, is
    // the only reason to refuse it.
    const auto padding = juce::String::repeatedString (" ", 17 * 1024 * 1024);

    deliver (Route::presetFile, bytesOf (document ("<PARAM id=\"Mix\" value=\"37.5\"/>" + padding)));

    expectIgnored();
}

TEST_F (HostileInputTest, ForeignRootsWarnAsPresetsAndAreIgnoredAsStates)
{
    // The replacement renames the opening and the closing tag but leaves the product attribute, so
    // the root's name alone makes the document foreign, even when only its case differs.
    const juce::String foreign[] = {
        document ("<PARAM id=\"Mix\" value=\"37.5\"/>").replace ("Tarrowind", "Someone"),
        document ("<PARAM id=\"Mix\" value=\"37.5\"/>").replace ("Tarrowind", "TARROWIND"),
    };

    for (const auto& text : foreign)
    {
        setDistinctiveState();
        // The state goes first because expectIgnored wants no alerts at all, and the preset file
        // then raises one.
        deliver (Route::savedState, bytesOf (text));
        expectIgnored();

        deliver (Route::presetFile, bytesOf (text));
        EXPECT_EQ (alerts.alerts.size(), 1u);
        EXPECT_EQ (allValues (processor), before);
        alerts.closeAll();
        // Emptied so that the next round again starts from no alerts and counts exactly one.
        alerts.alerts.clear();
    }
}

TEST_F (HostileInputTest, ChildrenBesideTheTreeAreIgnoredAndTheFirstTreeCounts)
{
    // Each wrong choice would leave its own mark: 0 if the search went down into Extra, 12.5 if
    // the last tree won.
    const auto text = "<Tarrowind product=\"Morvane v2\" presetPath=\"/Presets/After.sv\"><Extra><Parameters>"
                      "<PARAM id=\"Mix\" value=\"0\"/></Parameters></Extra><Parameters><PARAM id=\"Mix\" value=\"37.5\"/>"
                      "</Parameters><Parameters><PARAM id=\"Mix\" value=\"12.5\"/></Parameters>text</Tarrowind>";

    for (const auto route : routes)
    {
        setDistinctiveState();
        deliver (route, bytesOf (text));
        EXPECT_EQ (valueOf (processor, "Mix"), 37.5f);
    }
}

TEST_F (HostileInputTest, EveryValueTextEndsInsideTheParametersRange)
{
    const auto expectMix = [] (float expected) { return [expected] (float mix) { EXPECT_EQ (mix, expected); }; };
    // Text that starts with no number reads as 0, and 0x40 stops at the x. Trailing text such as
    // dB is dropped, and 12.5e+0000000000000000001 is 125, which is limited to 100. For 1e-45,
    // close to the smallest float, either 0 or a tiny positive value will do. The default and the
    // upper end of Mix are both 100, so this table cannot tell them apart for nan.
    const std::pair<const char*, std::function<void (float)>> values[] = {
        { "nan", expectMix (100.0f) }, // no number: the default
        { "-NaN", expectMix (100.0f) },
        { "inf", expectMix (100.0f) },
        { "-inf", expectMix (0.0f) },
        { "1e999", expectMix (100.0f) },
        { "-1e999", expectMix (0.0f) },
        { "1e99999999999", expectMix (100.0f) },
        { "1e-99999999999", expectMix (0.0f) },
        { "12.5e+0000000000000000001", expectMix (100.0f) },
        { "abc", expectMix (0.0f) },
        { "", expectMix (0.0f) },
        { "  62.5  ", expectMix (62.5f) },
        { "62.5 dB", expectMix (62.5f) },
        { "+25", expectMix (25.0f) },
        { "0x40", expectMix (0.0f) },
        { "1e-45", [] (float mix) { EXPECT_GE (mix, 0.0f); } },
    };

    for (int route = 0; route < 2; ++route)
        for (const auto& [value, check] : values)
        {
            SCOPED_TRACE (juce::String (nameOf (route)) + ": value \"" + value + "\"");
            setDistinctiveState();
            deliver (routes[route], bytesOf (document (juce::String ("<PARAM id=\"Mix\" value=\"") + value + "\"/>")));
            check (valueOf (processor, "Mix"));
            // Looks at all the parameters, since a bad Mix text must not upset the others either;
            // an empty string means none was found.
            EXPECT_EQ (firstInsaneParameter (processor), juce::String());
        }
}

TEST_F (HostileInputTest, NotANumberGivesEveryParameterItsDefault)
{
    // Left untouched, so its values are the defaults to compare with.
    TarrowindTemplateAudioProcessor fresh;
    juce::String params;
    for (auto* parameter : processor.getParameters())
        params << "<PARAM id=\"" << dynamic_cast<juce::RangedAudioParameter&> (*parameter).getParameterID() << "\" value=\"nan\"/>";

    for (const auto route : routes)
    {
        // Moves the parameters to 0.25 first, so that matching the defaults afterwards takes an
        // actual reset by the document.
        setDistinctiveState();
        deliver (route, bytesOf (document (params)));
        EXPECT_EQ (allValues (processor), allValues (fresh));
    }
}
} // namespace morvane::test
