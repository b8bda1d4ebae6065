/*
 * Saves and loads single preset files through the preset manager and checks three things after
 * each step: the bytes on disk, the parameter values and the path of the current preset. Rejected
 * files and failed saves must leave all of that state as it was, so the tests set known values
 * first and compare afterwards. Change notifications arrive as messages, which is why pending
 * messages are dispatched before a listener's count is read. FileSizeLimit imitates a full disk
 * for the save tests.
 */
#include "PresetTestSupport.h"
#include "tests/support/Bytes.h"

#include <csignal>
#include <sys/resource.h>

namespace morvane::test
{
namespace
{
class PresetFileTest : public PresetTreeTest
{
protected:
    // Values that every curve maps to a position and back exactly.
    void setExactValues()
    {
        const std::pair<const char*, float> values[] = {
            { "Range", 1.5f }, { "Feedback", -50.0f }, { "Frequency", 2.5f }, { "RateNumerator", 3.0f },
            { "RateDenominator", 7.0f }, { "Sync", 1.0f }, { "Stereo", 25.0f }, { "Level", 25.0f }, { "Mix", 12.5f },
        };
        for (const auto& [id, value] : values)
        {
            setValue (processor, id, value);
            // Compared without tolerance, since the saved text is later compared byte for byte. A
            // failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_EQ (valueOf (processor, id), value) << id;
        }
    }

    juce::File userFolder() const { return presetRootFolder().getChildFile ("User"); }

    AlertRecorder alerts;
};

// Lets writes to regular files fail beyond a size, for the scope of one save.
class FileSizeLimit
{
public:
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead, and that is the failure the save has to
    // handle. The limit holds for the whole process, so an instance should live no longer than the
    // save it is meant for.
    explicit FileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limited);
    }

    ~FileSizeLimit()
    {
        // The limit goes back before the handler does, so at no point is the low limit in force
        // while the signal could end the process.
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};
} // namespace

TEST_F (PresetFileTest, IsWrittenInTheFrameworksDefaultLayout)
{
    setExactValues();
    const auto file = userFolder().getChildFile ("Saved.sv");
    // The folder has to exist beforehand, as a save does not create missing ones.
    userFolder().createDirectory();
    ChangeCounter listener (presets);

    presets.savePreset (file);

    // Parameters appear sorted by id, not in the order they were set above; whole numbers keep
    // their ".0", and lines end in CRLF.
    EXPECT_EQ (bytesOf (file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                               "\r\n"
                               "<Tarrowind product=\"Morvane v2\" version=\"2.1.0\">\r\n"
                               "  <Parameters>\r\n"
                               "    <PARAM id=\"Feedback\" value=\"-50.0\"/>\r\n"
                               "    <PARAM id=\"Frequency\" value=\"2.5\"/>\r\n"
                               "    <PARAM id=\"Level\" value=\"25.0\"/>\r\n"
                               "    <PARAM id=\"Mix\" value=\"12.5\"/>\r\n"
                               "    <PARAM id=\"Range\" value=\"1.5\"/>\r\n"
                               "    <PARAM id=\"RateDenominator\" value=\"7.0\"/>\r\n"
                               "    <PARAM id=\"RateNumerator\" value=\"3.0\"/>\r\n"
                               "    <PARAM id=\"Stereo\" value=\"25.0\"/>\r\n"
                               "    <PARAM id=\"Sync\" value=\"1.0\"/>\r\n"
                               "  </Parameters>\r\n"
                               "</Tarrowind>\r\n");
    EXPECT_EQ (presets.getCurrentPreset(), file.getFullPathName());
    dispatchPendingMessages();
    EXPECT_EQ (listener.count, 1);
}

TEST_F (PresetFileTest, SpecialCharactersAreEscapedAsTheFrameworkDoes)
{
    // The id belongs to no parameter, so it travels through load and save as plain tree data.
    // Parsing turns the escapes into characters and saving must turn them back: the line feed into
    // &#10; and the accented letter into &#233;, while the apostrophe stays bare.
    const auto source = writePresetFile (userFolder().getChildFile ("Odd.sv"),
                                         presetDocument ({ { "a &amp; &lt;b&gt; &quot;c&quot; 'd'&#10;&#233;", "1" } }));
    presets.loadPreset (source);
    const auto saved = userFolder().getChildFile ("Saved.sv");

    presets.savePreset (saved);

    EXPECT_TRUE (bytesOf (saved).contains (
        "\r\n    <PARAM id=\"a &amp; &lt;b&gt; &quot;c&quot; 'd'&#10;&#233;\" value=\"1\"/>\r\n"))
        << bytesOf (saved);
}

TEST_F (PresetFileTest, LoadChecksRunInOrderAndTheFirstFailureDecides)
{
    // Carries a loadable value, so a file that is wrongly accepted shows as 37.5 where 50 was set
    // before.
    const auto mix = [] (const char* root, const char* attributes)
    { return presetDocument ({ { "Mix", "37.5" } }, root, attributes); };
    // Has a Settings element in the place of the parameter tree, to tell the root and product
    // checks from the tree check.
    const auto withoutTree = [] (const char* root, const char* attributes)
    {
        return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<") + root + " " + attributes
             + "><Settings/></" + root + ">\r\n";
    };

    struct Case
    {
        const char* what;
        juce::String text;
        bool warns;
        bool applies;
    };
    // The rows have three outcomes: ignored silently, refused with a warning, or applied; no row
    // both warns and applies. The order of the checks shows in pairs: without a tree, a foreign
    // root warns, because the root is judged first, while our own root and product get as far as
    // the tree check and fail silently.
    const Case cases[] = {
        { "empty file", "", false, false },
        { "not XML", "Tarrowind product=Morvane v2", false, false },
        { "unclosed root", "<Tarrowind product=\"Morvane v2\"><Parameters>", false, false },
        { "root in other case", mix ("tarrowind", "product=\"Morvane v2\""), true, false },
        { "other root", mix ("Other", "product=\"Morvane v2\""), true, false },
        { "no product", mix ("Tarrowind", "version=\"2.1.0\""), true, false },
        { "product in other case", mix ("Tarrowind", "product=\"morvane v2\""), true, false },
        { "product with a blank", mix ("Tarrowind", "product=\"Morvane v2 \""), true, false },
        { "other root, no tree", withoutTree ("Other", "product=\"Morvane v2\""), true, false },
        { "no parameter tree", withoutTree ("Tarrowind", "product=\"Morvane v2\""), false, false },
        { "tree one level deeper",
          "<Tarrowind product=\"Morvane v2\"><Wrapper><Parameters><PARAM id=\"Mix\" value=\"37.5\"/></Parameters>"
          "</Wrapper></Tarrowind>",
          false, false },
        // Not well-formed, but read by the framework without harm, so the checks decide.
        { "other root, unquoted attribute", "<Other x=1><Parameters/></Other>", true, false },
        { "other root after a blank", "< Other product=\"Morvane v2\"/>", true, false },
        { "ours, unquoted version", mix ("Tarrowind", "product=\"Morvane v2\" version=2.1.0"), false, false },
        { "ours, comment in the start tag", mix ("Tarrowind", "product=\"Morvane v2\" <!-- note -->"), false, true },
        { "no version", mix ("Tarrowind", "product=\"Morvane v2\""), false, true },
        { "other version", mix ("Tarrowind", "product=\"Morvane v2\" version=\"9.9.9\""), false, true },
    };

    const auto file = userFolder().getChildFile ("Case.sv");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each round starts from the same path, value and empty alert list, so nothing an earlier
        // case applied can pass for the result of this one.
        presets.setCurrentPreset ("/Presets/Before.sv");
        setValue (processor, "Mix", 50.0f);
        alerts.alerts.clear();
        writePresetFile (file, c.text);

        presets.loadPreset (file);

        EXPECT_EQ (alerts.alerts.size(), c.warns ? 1u : 0u);
        EXPECT_EQ (valueOf (processor, "Mix"), c.applies ? 37.5f : 50.0f);
        EXPECT_EQ (presets.getCurrentPreset(), c.applies ? file.getFullPathName() : "/Presets/Before.sv");
        // Closes this round's warning so that it is not still open when the next file is loaded.
        alerts.closeAll();
    }
}

TEST_F (PresetFileTest, AMissingFileOrAFolderIsIgnoredSilently)
{
    // A folder with the preset extension: the name alone must not make it loadable.
    userFolder().getChildFile ("Folder.sv").createDirectory();
    ChangeCounter listener (presets);

    for (const auto& name : { "Missing.sv", "Folder.sv" })
        presets.loadPreset (userFolder().getChildFile (name));

    dispatchPendingMessages();
    EXPECT_EQ (listener.count, 0);
    EXPECT_TRUE (alerts.alerts.empty());
    EXPECT_EQ (presets.getCurrentPreset(), ProductConstants::defaultPresetPath);
}

TEST_F (PresetFileTest, APartialPresetChangesWhatItListsAndSavesTheRestAsItIs)
{
    setValue (processor, "Feedback", -20.0f);
    setValue (processor, "Sync", 1.0f);
    processor.getValueTreeState().copyState(); // the framework's timer has long written these into the tree
    const auto partial = writePresetFile (userFolder().getChildFile ("Partial.sv"),
                                          presetDocument ({ { "Mix", "87.5" }, { "Range", "1.5" } }));

    presets.loadPreset (partial);

    EXPECT_EQ (valueOf (processor, "Mix"), 87.5f);
    EXPECT_EQ (valueOf (processor, "Range"), 1.5f);
    EXPECT_EQ (valueOf (processor, "Feedback"), -20.0f);
    EXPECT_EQ (valueOf (processor, "Sync"), 1.0f);

    // Saved again, the unlisted parameters keep the values they had, not their defaults.
    const auto saved = userFolder().getChildFile ("Saved.sv");
    presets.savePreset (saved);
    // A new processor starts from defaults, so it shows what the file really holds. Had the save
    // left out Feedback, set to -20 above, it would have its default of 75 here and the comparison
    // would fail.
    TarrowindTemplateAudioProcessor fresh;
    fresh.getPresetManager().loadPreset (saved);
    EXPECT_EQ (allValues (fresh), allValues (processor));
}

TEST_F (PresetFileTest, ValuesAreDefaultedClampedOrKeptAsTheParametersAllow)
{
    // Position 0.3 lies away from both ends of each range, so the limits expected below must come
    // from the load and not from the starting state.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (0.3f);
    const auto file = writePresetFile (userFolder().getChildFile ("Values.sv"),
                                       presetDocument ({
                                           { "Mix", "250" },           // above the range
                                           { "Range", "-3" },          // below it
                                           { "RateNumerator", "99" },  // past the last choice
                                           { "RateDenominator", "0" }, // below the first step
                                           { "Sync", "7" },            // beyond "on"
                                           { "Feedback", nullptr },    // no value: the default
                                           { "Unknown", "12" },        // no such parameter
                                           { "Retired", "nan" },       // nor here: never read as a number
                                           { "Huge", "1e99999999999" },
                                       }));

    presets.loadPreset (file);

    // Numbers outside the range end at its nearest limit: 250 becomes 100 and -3 becomes 0. The
    // choice stops at its last entry, 99 giving 31; the stepped value starts at 1, so 0 gives 1;
    // and the switch takes 7 as on.
    EXPECT_EQ (valueOf (processor, "Mix"), 100.0f);
    EXPECT_EQ (valueOf (processor, "Range"), 0.0f);
    EXPECT_EQ (valueOf (processor, "RateNumerator"), 31.0f);
    EXPECT_EQ (valueOf (processor, "RateDenominator"), 1.0f);
    EXPECT_EQ (valueOf (processor, "Sync"), 1.0f);
    EXPECT_EQ (valueOf (processor, "Feedback"), 75.0f);

    const auto saved = userFolder().getChildFile ("Saved.sv");
    presets.savePreset (saved);
    // Entries without a parameter are compared as text: "nan" and the huge exponent would not come
    // back unchanged if they had been converted to numbers on the way.
    for (const auto* unknown : { "<PARAM id=\"Unknown\" value=\"12\"/>", "<PARAM id=\"Retired\" value=\"nan\"/>",
                                 "<PARAM id=\"Huge\" value=\"1e99999999999\"/>" })
        EXPECT_TRUE (bytesOf (saved).contains (unknown)) << unknown << " kept and written back as it was";
}

TEST_F (PresetFileTest, ATreeTagInAnotherCaseIsTakenAndKept)
{
    // The replaced text ends both the opening and the closing tag, so one call changes the two
    // alike and the document stays well-formed.
    const auto upper = writePresetFile (userFolder().getChildFile ("Upper.sv"), presetDocument ({ { "Mix", "25" } }).replace (
                                                                                   "Parameters>", "PARAMETERS>"));
    presets.loadPreset (upper);
    EXPECT_EQ (valueOf (processor, "Mix"), 25.0f);

    const auto saved = userFolder().getChildFile ("Saved.sv");
    presets.savePreset (saved);
    EXPECT_TRUE (bytesOf (saved).contains ("\r\n  <PARAMETERS>\r\n"));

    // The tag taken over from the last file must not tie the manager to that spelling: a file in
    // the usual case still loads afterwards.
    const auto usual = writePresetFile (userFolder().getChildFile ("Usual.sv"), presetDocument ({ { "Mix", "62.5" } }));
    presets.loadPreset (usual);
    EXPECT_EQ (valueOf (processor, "Mix"), 62.5f);
}

TEST_F (PresetFileTest, SavingOverAFileReplacesIt)
{
    // 4000 characters, far longer than the preset that replaces them. If the file were overwritten
    // from the start without being cut, "old" would remain at its end.
    const auto file = writePresetFile (userFolder().getChildFile ("Mine.sv"), juce::String::repeatedString ("old ", 1000));
    setValue (processor, "Mix", 12.5f);

    presets.savePreset (file);

    EXPECT_TRUE (bytesOf (file).startsWith ("<?xml"));
    EXPECT_TRUE (bytesOf (file).contains ("<PARAM id=\"Mix\" value=\"12.5\"/>\r\n"));
    EXPECT_FALSE (bytesOf (file).contains ("old"));
    EXPECT_EQ (presets.getCurrentPreset(), file.getFullPathName());
}

TEST_F (PresetFileTest, AFailedSaveChangesNothing)
{
    const auto existing = writePresetFile (userFolder().getChildFile ("Kept.sv"), presetDocument ({ { "Mix", "1" } }));
    const auto existingBytes = bytesOf (existing);
    const auto folderTarget = userFolder().getChildFile ("Folder.sv");
    // Creates the folder along with the file. The file inside shows whether a save to this path
    // removed the folder to make room.
    folderTarget.getChildFile ("inside.txt").create();
    ChangeCounter listener (presets);

    presets.savePreset (presetRootFolder().getChildFile ("NoSuchFolder/New.sv"));
    EXPECT_FALSE (presetRootFolder().getChildFile ("NoSuchFolder").exists());

    presets.savePreset (folderTarget);
    EXPECT_TRUE (folderTarget.getChildFile ("inside.txt").existsAsFile());

    // The disk fills up: nothing written at all, or only the beginning of the file.
    for (const rlim_t room : { rlim_t (0), rlim_t (100) })
    {
        // Lasts for one round only, so the checks below run without a limit. With 0 the first byte
        // already fails; with 100 the save gets partway, which would ruin the old preset if it
        // were written in place.
        const FileSizeLimit limit (room);
        presets.savePreset (existing);
    }
    EXPECT_EQ (bytesOf (existing), existingBytes) << "the old preset is whole";

    dispatchPendingMessages();
    EXPECT_EQ (listener.count, 0);
    EXPECT_EQ (presets.getCurrentPreset(), ProductConstants::defaultPresetPath);
    // Folder.sv is a folder and is not counted, so the one file is Kept.sv. Hidden files would be
    // counted, so a leftover temporary file shows under a hidden name too.
    EXPECT_EQ (userFolder().findChildFiles (juce::File::findFiles, false).size(), 1) << "no temporary file is left";
}
} // namespace morvane::test
