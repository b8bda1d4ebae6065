/*
 * Checks what the processor writes as its saved state and what it takes back from one. Blocks come
 * either from the processor itself or from hand-written text that binaryXmlBlock wraps, go in
 * through setStateInformation, and are judged by parameter values, the current preset path and the
 * number of change messages. A usable block may restore the path, the values or both; an unusable
 * one must leave everything as it was. Change messages arrive only when pending messages are
 * dispatched, so a test dispatches before it reads a counter.
 */
#include "PresetTestSupport.h"
#include "tests/support/BinaryXml.h"

namespace morvane::test
{
namespace
{
// Values and path can be read as soon as this returns; change listeners hear of it only after
// dispatchPendingMessages.
void restore (TarrowindTemplateAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// The attributes go straight after the tag name, so a non-empty rootAttributes must begin with a
// space; an empty one gives a bare root element.
juce::String stateText (const juce::String& rootAttributes, const juce::String& content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Tarrowind" + rootAttributes + ">" + content + "</Tarrowind>";
}

// 37.5 differs from both the default Mix of 100 and the 62.5 of setDistinctiveState, so a value
// that was really applied can be told apart.
const juce::String mixTree = "<Parameters><PARAM id=\"Mix\" value=\"37.5\"/></Parameters>";

class SavedStateTest : public PresetTreeTest
{
protected:
    /** Distinctive values and a current preset, so that any change shows. */
    void setDistinctiveState()
    {
        // Mix defaults to 100 and Range to 3, so a restore that fell back to defaults would show
        // here just as one that applied mixTree would.
        setValue (processor, "Mix", 62.5f);
        setValue (processor, "Range", 1.5f);
        presets.setCurrentPreset ("/Presets/Before.sv");
        // Delivers the change message for the new path now; otherwise a ChangeCounter made after
        // this call would count it as the restore's doing.
        dispatchPendingMessages();
    }

    // Holds only after setDistinctiveState, whose three values it repeats; change one there and it
    // must change here.
    void expectUnchanged()
    {
        EXPECT_EQ (valueOf (processor, "Mix"), 62.5f);
        EXPECT_EQ (valueOf (processor, "Range"), 1.5f);
        EXPECT_EQ (presets.getCurrentPreset(), "/Presets/Before.sv");
    }
};
} // namespace

TEST_F (SavedStateTest, TheDefaultBlockIsTheFrameworksBinaryFormByteForByte)
{
    const auto block = stateOf (processor);

    // The expected text spells out all the defaults, parameters in ID order. Level is one float
    // step below 50: floats there lie 2^-18 apart, and 50 - 0.0000038147 prints as
    // 49.99999618530273 in double precision.
    const juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Tarrowind presetPath=\""
                            + ProductConstants::defaultPresetPath
                            + "\"><Parameters><PARAM id=\"Feedback\" value=\"75.0\"/><PARAM id=\"Frequency\" value=\"0.5\"/>"
                              "<PARAM id=\"Level\" value=\"49.99999618530273\"/><PARAM id=\"Mix\" value=\"100.0\"/>"
                              "<PARAM id=\"Range\" value=\"3.0\"/><PARAM id=\"RateDenominator\" value=\"4.0\"/>"
                              "<PARAM id=\"RateNumerator\" value=\"23.0\"/><PARAM id=\"Stereo\" value=\"0.0\"/>"
                              "<PARAM id=\"Sync\" value=\"0.0\"/></Parameters></Tarrowind>";
    const auto length = text.getNumBytesAsUTF8();
    // The 9 extra bytes are 4 of magic, 4 of length and 1 closing zero. A wrong size must end the
    // test here, since the checks below index up to byte 8 + length.
    ASSERT_EQ (block.getSize(), length + 9);

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    // The length is stored lowest byte first and leaves out the closing zero. The top byte is
    // widened to unsigned before the shift, so that it cannot run into an int's sign bit.
    EXPECT_EQ (bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (static_cast<juce::uint32> (bytes[7]) << 24), length);
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), static_cast<int> (length)), text);
    EXPECT_EQ (bytes[8 + length], 0);
}

TEST_F (SavedStateTest, SavingReplacesWhatTheBlockHeld)
{
    // Larger than the state and filled with a byte that stands out, so appended output or a
    // leftover tail would make the comparison with a freshly saved block fail.
    juce::MemoryBlock block (20000);
    block.fillWith (0xab);

    processor.getStateInformation (block);

    EXPECT_EQ (block, stateOf (processor));
}

TEST_F (SavedStateTest, ARoundTripRestoresEveryValueAndThePathCharacterForCharacter)
{
    // The ampersand, quotes and angle brackets all need escaping inside an XML attribute, so the
    // path survives only if saving and reading agree on it.
    const auto preset = writePresetFile (factoryFolder().getChildFile ("Wide & \"odd\" <name>.sv"),
                                         presetDocument ({ { "Mix", "25" } }));
    presets.loadPreset (preset);
    // Gives each parameter its own normalised value, so swapped parameters show. For the nine in
    // the default block the values run from 0.0123 to 0.0123 + 8 * 0.1093 = 0.8867, within 0 to 1.
    // This follows loadPreset, which would otherwise overwrite Mix.
    auto index = 0;
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (0.0123f + 0.1093f * static_cast<float> (index++));
    const auto saved = stateOf (processor);

    TarrowindTemplateAudioProcessor restored;
    ChangeCounter listener (restored.getPresetManager());
    restore (restored, saved);
    dispatchPendingMessages();

    EXPECT_EQ (allValues (restored), allValues (processor));
    EXPECT_EQ (restored.getPresetManager().getCurrentPreset(), preset.getFullPathName());
    EXPECT_EQ (listener.count, 1);
    EXPECT_EQ (stateOf (restored), saved) << "saved again, the same bytes";
}

TEST_F (SavedStateTest, AStateThatListsSomeParametersLeavesTheRestAsTheyWere)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (0.7f);
    TarrowindTemplateAudioProcessor fresh;
    const auto defaults = allValues (fresh);
    const auto moved = allValues (processor);
    // A parameter still at its default could not reveal whether the restore had reset it, so the
    // test stops if 0.7 happens to be one.
    for (size_t i = 0; i < moved.size(); ++i)
        ASSERT_NE (moved[i], defaults[i]) << "every parameter away from its default";

    restore (processor, binaryXmlBlock (stateText (" presetPath=\"/Presets/After.sv\"", mixTree)));

    auto expected = moved;
    expected[static_cast<size_t> (processor.getValueTreeState().getParameter ("Mix")->getParameterIndex())] = 37.5f;
    EXPECT_EQ (allValues (processor), expected);

    TarrowindTemplateAudioProcessor restored;
    restore (restored, stateOf (processor));
    EXPECT_EQ (allValues (restored), expected) << "and so does the state saved after it";
}

TEST_F (SavedStateTest, APartialStateIsSavedWithTheRestInIdOrderAndForeignChildrenAsRead)
{
    // Retired and Huge are not parameters of the processor, and their values are no usable
    // numbers; they must come back as the same text, neither dropped nor reformatted.
    restore (processor, binaryXmlBlock (stateText (" presetPath=\"/Presets/After.sv\"",
                                         "<Parameters><PARAM id=\"Mix\" value=\"37.5\"/><PARAM id=\"Retired\" value=\"nan\"/>"
                                         "<PARAM id=\"Huge\" value=\"1e99999999999\"/></Parameters>")));

    // What the state listed comes first, as it was; the parameters it left out follow in
    // the order of their IDs, as the framework appends them.
    const auto block = stateOf (processor);
    // Skips the 8 header bytes and leaves out the closing zero, hence the size less 9.
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, static_cast<int> (block.getSize() - 9)),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Tarrowind presetPath=\"/Presets/After.sv\"><Parameters>"
               "<PARAM id=\"Mix\" value=\"37.5\"/><PARAM id=\"Retired\" value=\"nan\"/><PARAM id=\"Huge\" value=\"1e99999999999\"/>"
               "<PARAM id=\"Feedback\" value=\"75.0\"/><PARAM id=\"Frequency\" value=\"0.5\"/>"
               "<PARAM id=\"Level\" value=\"49.99999618530273\"/><PARAM id=\"Range\" value=\"3.0\"/>"
               "<PARAM id=\"RateDenominator\" value=\"4.0\"/><PARAM id=\"RateNumerator\" value=\"23.0\"/>"
               "<PARAM id=\"Stereo\" value=\"0.0\"/><PARAM id=\"Sync\" value=\"0.0\"/></Parameters></Tarrowind>");
}

TEST_F (SavedStateTest, TheStoredPathIsTakenAsItStandsWhenThereIsOne)
{
    struct Case
    {
        const char* what;
        juce::String rootAttributes;
        juce::String content;
        const char* expectedPath;
        float expectedMix;
    };
    // An absent or empty path keeps the current one; any other text is taken without looking for
    // the file or trimming blanks. Path and values are restored independently: the last case has
    // no Parameters element, so Mix stays at 62.5 while the path still changes.
    const Case cases[] = {
        { "no path", "", mixTree, "/Presets/Before.sv", 37.5f },
        { "empty path", " presetPath=\"\"", mixTree, "/Presets/Before.sv", 37.5f },
        { "missing file", " presetPath=\"/Elsewhere/Missing.sv\"", mixTree, "/Elsewhere/Missing.sv", 37.5f },
        { "another system's path", " presetPath=\"C:\\Presets\\Old.sv\"", mixTree, "C:\\Presets\\Old.sv", 37.5f },
        { "blanks kept", " presetPath=\" /a/b.sv \"", mixTree, " /a/b.sv ", 37.5f },
        { "no parameter tree", " presetPath=\"/Elsewhere/Only.sv\"", "<Other/>", "/Elsewhere/Only.sv", 62.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts afresh, because the one before may have left its own path and Mix
        // behind.
        setDistinctiveState();
        ChangeCounter listener (presets);

        restore (processor, binaryXmlBlock (stateText (c.rootAttributes, c.content)));
        dispatchPendingMessages();

        EXPECT_EQ (presets.getCurrentPreset(), c.expectedPath);
        EXPECT_EQ (valueOf (processor, "Mix"), c.expectedMix);
        // A path that stays the same sends no message; a new one sends exactly one.
        EXPECT_EQ (listener.count, juce::String (c.expectedPath) == "/Presets/Before.sv" ? 0 : 1);
    }

    // The name is taken from the path alone, so it works for a file that does not exist.
    presets.setCurrentPreset ("/Elsewhere/Missing.sv");
    EXPECT_EQ (presets.getCurrentPresetName(), "Missing");
}

TEST_F (SavedStateTest, ABlockThatIsNotOursChangesNothing)
{
    const auto valid = binaryXmlBlock (stateText (" presetPath=\"/Presets/After.sv\"", mixTree));
    const auto text = stateText (" presetPath=\"/Presets/After.sv\"", mixTree);

    std::vector<std::pair<juce::String, juce::MemoryBlock>> blocks;
    // The header takes 8 bytes, so even the longest of these pieces holds no text at all.
    for (size_t size = 0; size <= 8; ++size)
        blocks.emplace_back ("first " + juce::String (size) + " bytes", juce::MemoryBlock (valid.getData(), size));

    auto otherMagic = valid;
    otherMagic[0] = 'X';
    blocks.emplace_back ("another magic", otherMagic);
    blocks.emplace_back ("N of 0", binaryXmlBlock (text, 0u));
    // The length is read as a signed int: 0xffffffff becomes -1 and 0x80000000 the lowest int, so
    // neither may be treated as a huge length.
    blocks.emplace_back ("N of -1", binaryXmlBlock (text, 0xffffffffu));
    blocks.emplace_back ("N of the lowest int", binaryXmlBlock (text, 0x80000000u));
    blocks.emplace_back ("not XML", binaryXmlBlock ("Tarrowind presetPath=/Presets/After.sv"));
    blocks.emplace_back ("cut short", binaryXmlBlock (text.substring (0, text.length() / 2)));
    // Three characters fewer leaves the text ending in "</Tarrowi", a closing tag that never
    // finishes.
    blocks.emplace_back ("N cuts the text", binaryXmlBlock (text, static_cast<juce::uint32> (text.length() - 3)));
    blocks.emplace_back ("root in other case", binaryXmlBlock (text.replace ("Tarrowind", "tarrowind")));
    blocks.emplace_back ("other root", binaryXmlBlock (text.replace ("Tarrowind", "Other")));

    // Set once for all the blocks, so a block that changes something also fails the later ones;
    // the first trace reported names the cause.
    setDistinctiveState();
    ChangeCounter listener (presets);

    for (const auto& [what, block] : blocks)
    {
        restore (processor, block);
        SCOPED_TRACE (what);
        expectUnchanged();
    }
    processor.setStateInformation (nullptr, 0);
    expectUnchanged();

    dispatchPendingMessages();
    EXPECT_EQ (listener.count, 0);
}

TEST_F (SavedStateTest, ALengthBeyondTheDataReadsTheBytesThatArePresent)
{
    const auto text = stateText (" presetPath=\"/Presets/After.sv\"", mixTree);

    // The exact length, one that takes in the closing zero, one far beyond the data, and the
    // largest signed int, to which the header size cannot be added in an int without overflow.
    for (const auto length : { static_cast<juce::uint32> (text.length()), static_cast<juce::uint32> (text.length() + 1),
                               100000u, 0x7fffffffu })
    {
        // Puts the old values back, so that one length's success cannot hide the next one's
        // failure.
        setDistinctiveState();
        restore (processor, binaryXmlBlock (text, length));
        EXPECT_EQ (valueOf (processor, "Mix"), 37.5f) << length;
        EXPECT_EQ (presets.getCurrentPreset(), "/Presets/After.sv") << length;
    }
}
} // namespace morvane::test
