/*
 * Steps forwards and backwards through folders of small presets and checks which file becomes
 * current. Every preset has its own "Mix" value, so expectLoaded can tell that a file was really
 * loaded and not merely named as current. The tests cover the sort order, wrapping at both ends,
 * which files count as presets, and what happens when the current file is gone or the next one is
 * refused. A step starts from the current path, so tests set or load that path first, or rely on
 * the untouched default.
 */
#include "PresetTestSupport.h"

namespace morvane::test
{
namespace
{
// Each preset of a folder sets "Mix" to a value of its own, so the loaded one shows; the
// values are multiples of 12.5, which pass through the parameter's range exactly.
class PresetSteppingTest : public PresetTreeTest
{
protected:
    juce::File addPreset (const juce::String& fileName, float mix, const juce::File& folder = factoryFolder())
    {
        // A named string, because toRawUTF8 returns a pointer into it that must stay valid while
        // the document is built.
        const auto mixText = juce::String (mix);
        return writePresetFile (folder.getChildFile (fileName), presetDocument ({ { "Mix", mixText.toRawUTF8() } }));
    }

    /** Which file is current, and that its "Mix" was loaded. */
    void expectLoaded (const juce::File& file, float mix)
    {
        EXPECT_EQ (presets.getCurrentPreset(), file.getFullPathName());
        EXPECT_EQ (valueOf (processor, "Mix"), mix) << file.getFileName();
    }

    AlertRecorder alerts;
};
} // namespace

TEST_F (PresetSteppingTest, StepsInCaseInsensitiveOrderAndWrapsAround)
{
    // The sorted order is alpha, Default, Zeta. Starting at Default, the first step gives Zeta and
    // the second wraps to alpha; stepping back from alpha wraps to Zeta again.
    addPreset ("Default.sv", 12.5f);
    const auto alpha = addPreset ("alpha.sv", 25.0f);
    const auto zeta = addPreset ("Zeta.sv", 37.5f);

    // The untouched default path ("~" and forward slashes) is found among the listed files.
    presets.loadNextPreset();
    expectLoaded (zeta, 37.5f);

    presets.loadNextPreset();
    expectLoaded (alpha, 25.0f);

    presets.loadPreviousPreset();
    expectLoaded (zeta, 37.5f);

    presets.loadPreviousPreset();
    presets.loadPreviousPreset();
    expectLoaded (alpha, 25.0f);
    EXPECT_TRUE (alerts.alerts.empty());
}

TEST_F (PresetSteppingTest, UnderscoreSortsAfterLettersAndDigitsBeforeThem)
{
    // The order A1, Ab, A_b follows from comparing in upper case: "1" is 0x31, "B" 0x42 and "_"
    // 0x5F. In lower case "b" would be 0x62 and the underscore would come before it.
    const auto underscore = addPreset ("A_b.sv", 62.5f);
    const auto letters = addPreset ("Ab.sv", 75.0f);
    const auto digit = addPreset ("A1.sv", 87.5f);
    presets.setCurrentPreset (digit.getFullPathName());

    presets.loadNextPreset();
    expectLoaded (letters, 75.0f);
    presets.loadNextPreset();
    expectLoaded (underscore, 62.5f);
    presets.loadNextPreset();
    expectLoaded (digit, 87.5f);
}

TEST_F (PresetSteppingTest, NamesThatDifferOnlyInCaseAreEachVisitedOncePerRound)
{
    if (! juce::File::areFileNamesCaseSensitive())
        GTEST_SKIP() << "a folder here cannot hold two such names";

    // Equal without regard to case, the exact names decide: "A" (0x41) before "a" (0x61).
    addPreset ("A.sv", 25.0f);
    const auto lower = addPreset ("a.sv", 12.5f);
    addPreset ("b.sv", 37.5f);

    // Three steps over three files must end where they began, with each name seen once. If the two
    // spellings were taken for the same file, a step could stick or skip one.
    const auto round = [this, &lower] (void (tarrowind::PresetManager::*step)())
    {
        presets.loadPreset (lower);
        juce::StringArray visited;
        for (int i = 0; i < 3; ++i)
        {
            (presets.*step)();
            visited.add (juce::File (presets.getCurrentPreset()).getFileName());
        }
        expectLoaded (lower, 12.5f);
        return visited.joinIntoString (" ").toStdString();
    };

    // Sorted as A, a, b: forwards from "a" comes b, then the wrap to A, then "a" again; backwards
    // it is A, b, a.
    EXPECT_EQ (round (&tarrowind::PresetManager::loadNextPreset), "b.sv A.sv a.sv");
    EXPECT_EQ (round (&tarrowind::PresetManager::loadPreviousPreset), "A.sv b.sv a.sv");
}

TEST_F (PresetSteppingTest, OnlyPresetFilesDirectlyInTheFolderAreListed)
{
    const auto visible = addPreset ("One.sv", 62.5f);
    const auto hidden = addPreset (".Hidden.sv", 75.0f);
    addPreset ("Deeper.sv", 87.5f, factoryFolder().getChildFile ("Sub"));
    writePresetFile (factoryFolder().getChildFile ("Notes.txt"), "not a preset");
    factoryFolder().getChildFile ("Folder.sv").createDirectory();
    presets.setCurrentPreset (visible.getFullPathName());

    auto listed = presets.getAllPresets();
    // Sorted by path here, so the test depends only on which files are listed and not on the order
    // they come in.
    listed.sort();
    EXPECT_EQ (listed, juce::Array<juce::File> ({ hidden, visible }));
}

TEST_F (PresetSteppingTest, ASinglePresetIsReloadedInBothDirections)
{
    const auto only = addPreset ("Only.sv", 50.0f);
    presets.loadPreset (only);
    ChangeCounter listener (presets);

    // Moved away from 50, so only a real reload of the same file can bring the value back.
    setValue (processor, "Mix", 0.0f);
    presets.loadNextPreset();
    expectLoaded (only, 50.0f);
    dispatchPendingMessages();

    setValue (processor, "Mix", 0.0f);
    presets.loadPreviousPreset();
    expectLoaded (only, 50.0f);
    dispatchPendingMessages();

    EXPECT_EQ (listener.count, 2);
}

TEST_F (PresetSteppingTest, ACurrentPresetThatIsNotListedFallsBackToTheFactoryDefault)
{
    const auto factoryDefault = addPreset ("Default.sv", 12.5f);
    const auto deleted = addPreset ("Gone.sv", 25.0f, presetRootFolder().getChildFile ("User"));
    // A neighbour of the deleted preset that still exists. The fallback has to go to the factory
    // default and not to this file.
    addPreset ("Other.sv", 37.5f, presetRootFolder().getChildFile ("User"));

    const juce::String lostPaths[] = {
        deleted.getFullPathName(),                                                // deleted from its folder
        presetRootFolder().getChildFile ("Elsewhere/Missing.sv").getFullPathName(), // folder missing here
    };
    deleted.deleteFile();

    for (const auto& path : lostPaths)
    {
        presets.setCurrentPreset (path);
        presets.loadNextPreset();
        expectLoaded (factoryDefault, 12.5f);

        // Set again because the step before made the factory default current.
        presets.setCurrentPreset (path);
        presets.loadPreviousPreset();
        expectLoaded (factoryDefault, 12.5f);
    }
}

TEST_F (PresetSteppingTest, WithoutAFactoryDefaultAFallbackChangesNothing)
{
    const auto lost = factoryFolder().getChildFile ("Gone.sv").getFullPathName();
    presets.setCurrentPreset (lost);
    setValue (processor, "Mix", 0.0f);
    ChangeCounter listener (presets);

    presets.loadNextPreset();
    dispatchPendingMessages();

    // The lost path stays current, even though no file is there.
    EXPECT_EQ (presets.getCurrentPreset(), lost);
    EXPECT_EQ (valueOf (processor, "Mix"), 0.0f);
    EXPECT_EQ (listener.count, 0);
    EXPECT_TRUE (alerts.alerts.empty());
}

TEST_F (PresetSteppingTest, AnIncompatibleNextFileWarnsEveryTimeAndKeepsTheCurrentPreset)
{
    const auto current = addPreset ("A.sv", 12.5f);
    // If this file were applied in spite of its product, "Mix" would show 90.
    writePresetFile (factoryFolder().getChildFile ("B.sv"),
                     presetDocument ({ { "Mix", "90" } }, "Tarrowind", "product=\"Someone Else\""));
    addPreset ("C.sv", 37.5f);
    presets.loadPreset (current);

    // The refused file does not become current, so each step starts from A again and meets B; C is
    // not reached.
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        presets.loadNextPreset();
        expectLoaded (current, 12.5f);
        // An ASSERT, because the next line reads the last alert and needs at least one to exist.
        ASSERT_EQ (alerts.alerts.size(), static_cast<size_t> (attempt));
        EXPECT_TRUE (alerts.alerts.back().message.contains ("\"B\""));
    }
}
} // namespace morvane::test
