/*
 * Exercises PluginSettings against real files: the tests store and read numbers through it, then
 * compare the text on disk. The fixture empties the user settings folder around each test, and
 * CommonSettingsFile puts a second, shared file in place for the one test that needs it. Where a
 * test closes an inner scope before it looks at the disk, a write made on destruction would show
 * up as well.
 */
#include "presets/PluginSettings.h"
#include "tests/support/MessageDispatch.h"
#include "tests/support/UserSettingsFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace morvane::test
{
namespace
{
// Where JUCE 7 puts the common file on Linux: the folder name below /var.
juce::File commonSettingsFile() { return juce::File ("/var/Tarrowind/Morvane v2/Morvane v2.settings"); }

juce::String textOf (const juce::File& file) { return file.loadFileAsString(); }

// GoogleTest builds a new fixture for each test, so both deletions surround every one: the first
// clears what an aborted run left, the second cleans up after the test itself.
class PluginSettingsTest : public testing::Test
{
protected:
    PluginSettingsTest() { userSettingsRoot().deleteRecursively(); }
    ~PluginSettingsTest() override { userSettingsRoot().deleteRecursively(); }
};

/** Puts a common settings file in place for one test and takes away exactly what it
    made. The common folder is outside the test's home folder, so a file that is
    already there (someone else's) is left alone and the test is skipped. */
class CommonSettingsFile
{
public:
    explicit CommonSettingsFile (const juce::String& text)
    {
        const auto file = commonSettingsFile();
        if (file.exists())
            return;

        // Walks up to the first folder that exists and puts each missing one at the front, so the
        // list runs from the outermost inwards. With only /var present it ends as /var/Tarrowind,
        // /var/Tarrowind/Morvane v2.
        for (auto folder = file.getParentDirectory(); ! folder.exists(); folder = folder.getParentDirectory())
            createdFolders.insert (0, folder);

        // The null line ending keeps the text's own line breaks. If the folder or the file cannot
        // be made, written stays empty and the destructor removes only the folders.
        if (file.getParentDirectory().createDirectory() && file.replaceWithText (text, false, false, nullptr))
            written = textOf (file);
    }

    ~CommonSettingsFile()
    {
        if (written)
            commonSettingsFile().deleteFile();
        // Innermost first, because a folder can be deleted only when empty; one that has gained
        // other content stays.
        for (int i = createdFolders.size(); --i >= 0;)
            createdFolders.getReference (i).deleteFile();
    }

    /** The text written, when the file could be put in place. */
    std::optional<juce::String> written;

private:
    juce::Array<juce::File> createdFolders;
};
} // namespace

TEST_F (PluginSettingsTest, ReadingWithoutAFileGivesTheDefaultAndCreatesNothing)
{
    {
        PluginSettings settings;
        EXPECT_EQ (settings.getValue ("EditorScale", 1.0), 1.0);
    }

    EXPECT_FALSE (juce::File ("~/Tarrowind").exists());
}

TEST_F (PluginSettingsTest, AStoreIsWrittenAtOnceIntoTheFoldersItCreates)
{
    PluginSettings settings;

    settings.setValue ("EditorScale", 1.4);

    // Before any message is delivered: no save timer is waited for.
    EXPECT_EQ (textOf (userSettingsFile()), propertiesFileText ("  <VALUE name=\"EditorScale\" val=\"1.4\"/>\r\n"));
    EXPECT_EQ (settings.getValue ("EditorScale", 1.0), 1.4);
    EXPECT_EQ (PluginSettings().getValue ("EditorScale", 1.0), 1.4) << "a new instance reads the file";
}

TEST_F (PluginSettingsTest, StoringTheValueAKeyHoldsWritesNothing)
{
    PluginSettings settings;
    settings.setValue ("EditorScale", 1.4);

    // Changed behind the settings' back, the file shows whether it is written again.
    const auto marker = propertiesFileText ("  <VALUE name=\"Marker\" val=\"1\"/>\r\n");
    userSettingsFile().replaceWithText (marker, false, false, nullptr);

    settings.setValue ("EditorScale", 1.4);
    // Gives a delayed save 50 ms to show itself before the marker is checked.
    dispatchMessagesFor (50);
    EXPECT_EQ (textOf (userSettingsFile()), marker);

    // A value that differs must still reach the disk, which shows that the marker survived because
    // 1.4 was unchanged and not because saving had stopped.
    settings.setValue ("EditorScale", 1.6);
    EXPECT_TRUE (textOf (userSettingsFile()).contains ("val=\"1.6\""));
}

TEST_F (PluginSettingsTest, KeysDifferByCase)
{
    PluginSettings settings;
    settings.setValue ("EditorScale", 1.4);

    EXPECT_EQ (settings.getValue ("editorscale", 1.0), 1.0);

    settings.setValue ("EDITORSCALE", 2.0);
    EXPECT_EQ (settings.getValue ("EditorScale", 1.0), 1.4);
    EXPECT_EQ (settings.getValue ("EDITORSCALE", 1.0), 2.0);
    EXPECT_TRUE (textOf (userSettingsFile()).contains ("name=\"EditorScale\""));
    EXPECT_TRUE (textOf (userSettingsFile()).contains ("name=\"EDITORSCALE\""));
}

TEST_F (PluginSettingsTest, ADamagedFileGivesDefaultsAndIsNeverOverwritten)
{
    // The second text still starts like a valid file but lacks its last 20 characters. Neither may
    // yield 1.4, only the caller's default.
    const juce::String damaged[] = {
        "this is not a settings file",
        propertiesFileText ("  <VALUE name=\"EditorScale\" val=\"1.4\"/>\r\n").dropLastCharacters (20),
    };

    for (const auto& text : damaged)
    {
        userSettingsFile().getParentDirectory().createDirectory();
        userSettingsFile().replaceWithText (text, false, false, nullptr);
        {
            PluginSettings settings;
            EXPECT_EQ (settings.getValue ("EditorScale", 1.0), 1.0);
            settings.setValue ("EditorScale", 1.8);
            // The store is dropped in memory too: 1.8 does not come back, even from the same
            // instance.
            EXPECT_EQ (settings.getValue ("EditorScale", 1.0), 1.0);
        }
        EXPECT_EQ (textOf (userSettingsFile()), text);
    }
}

TEST_F (PluginSettingsTest, TheCommonFileIsAFallbackThatIsNeverWritten)
{
    const CommonSettingsFile common (propertiesFileText ("  <VALUE name=\"MorvaneTestCommonOnly\" val=\"0.25\"/>\r\n"
                                                     "  <VALUE name=\"MorvaneTestInBoth\" val=\"0.5\"/>\r\n"));
    if (! common.written)
        GTEST_SKIP() << "a common settings file exists already, or its folder cannot be written";

    {
        PluginSettings settings;
        EXPECT_EQ (settings.getValue ("MorvaneTestCommonOnly", 1.0), 0.25);
        EXPECT_EQ (settings.getValue ("MorvaneTestInBoth", 1.0), 0.5);

        // Until here the key exists only in the common file, as 0.5. Storing 0.75 creates it in
        // the user file, which is looked up first.
        settings.setValue ("MorvaneTestInBoth", 0.75);
        EXPECT_EQ (settings.getValue ("MorvaneTestInBoth", 1.0), 0.75) << "the user file hides the common one";
        EXPECT_EQ (settings.getValue ("MorvaneTestCommonOnly", 1.0), 0.25);
    }

    EXPECT_EQ (textOf (commonSettingsFile()), *common.written);
    // Saving writes the user's own keys and does not copy those that were merely read through the
    // fallback.
    EXPECT_FALSE (textOf (userSettingsFile()).contains ("MorvaneTestCommonOnly"));
}
} // namespace morvane::test
