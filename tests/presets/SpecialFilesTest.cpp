// Entries of a preset folder that are not regular files, or that hold more than their
// size says: a named pipe, a link to a device, a link to a file of the kernel's. None
// may block the message thread or fill memory; each is ignored like an unreadable file.

#include "PresetTestSupport.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace morvane::test
{
namespace
{
/** A named pipe that notices when anything opens it for reading. It then opens the
    writing end at once and closes it, so a reader that waits for a writer is let go with
    an empty file, and the test fails instead of hanging. */
class WatchedPipe
{
public:
    explicit WatchedPipe (const juce::File& file) : path (file.getFullPathName().toStdString())
    {
        file.getParentDirectory().createDirectory();
        EXPECT_EQ (mkfifo (path.c_str(), 0644), 0);
        watcher = std::thread ([this] { watch(); });
    }

    ~WatchedPipe()
    {
        stop = true;
        watcher.join();
    }

    bool wasOpenedForReading() const { return opened; }

private:
    void watch()
    {
        // Opening the writing end without blocking succeeds only while a reader has it open.
        while (! stop)
        {
            const auto fd = ::open (path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
            {
                opened = true;
                ::close (fd);
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    std::string path;
    std::atomic<bool> stop { false }, opened { false };
    std::thread watcher;
};

juce::File linkIn (const juce::File& folder, const juce::String& name, const juce::File& target)
{
    const auto link = folder.getChildFile (name);
    EXPECT_TRUE (target.createSymbolicLink (link, true)) << name;
    return link;
}

class SpecialFilesTest : public PresetTreeTest
{
protected:
    SpecialFilesTest() { factoryFolder().createDirectory(); }

    juce::File addPreset (const juce::String& fileName, const char* mix)
    {
        return writePresetFile (factoryFolder().getChildFile (fileName), presetDocument ({ { "Mix", mix } }));
    }

    AlertRecorder alerts;
};
} // namespace

TEST_F (SpecialFilesTest, OnlyRegularFilesAreReadAndNeverBeyondTheLimit)
{
    const WatchedPipe pipe (factoryFolder().getChildFile ("Pipe.sv"));
    const juce::File specials[] = {
        factoryFolder().getChildFile ("Pipe.sv"),
        linkIn (factoryFolder(), "Zero.sv", juce::File ("/dev/zero")),
        // A regular file whose size reads 0 while it holds hundreds of gigabytes.
        linkIn (factoryFolder(), "Pages.sv", juce::File ("/proc/self/pagemap")),
    };
    const auto linkedPreset = linkIn (factoryFolder(), "Linked.sv", addPreset ("../Real.sv", "25"));
    presets.setCurrentPreset ("/Presets/Before.sv");
    setValue (processor, "Mix", 50.0f);
    ChangeCounter listener (presets);

    for (const auto& special : specials)
    {
        SCOPED_TRACE (special.getFileName());
        presets.loadPreset (special);
        EXPECT_EQ (valueOf (processor, "Mix"), 50.0f);
        EXPECT_EQ (presets.getCurrentPreset(), "/Presets/Before.sv");
    }
    dispatchPendingMessages();
    EXPECT_EQ (listener.count, 0);
    EXPECT_TRUE (alerts.alerts.empty());
    EXPECT_FALSE (pipe.wasOpenedForReading());

    presets.loadPreset (linkedPreset);
    EXPECT_EQ (valueOf (processor, "Mix"), 25.0f) << "a link to a preset is followed";
    EXPECT_EQ (presets.getCurrentPreset(), linkedPreset.getFullPathName());
}

TEST_F (SpecialFilesTest, SteppingStopsBeforeThemAsBeforeAnUnreadableFile)
{
    const WatchedPipe pipe (factoryFolder().getChildFile ("Pipe.sv"));
    linkIn (factoryFolder(), "Zero.sv", juce::File ("/dev/zero"));
    const auto first = addPreset ("A.sv", "25");
    const auto beforePipe = addPreset ("M.sv", "62.5");
    presets.loadPreset (first);
    ASSERT_EQ (presets.getAllPresets().size(), 4) << "pipes and links are listed like files";

    presets.loadPreviousPreset(); // wraps round to Zero.sv
    EXPECT_EQ (presets.getCurrentPreset(), first.getFullPathName());

    presets.loadNextPreset();
    EXPECT_EQ (presets.getCurrentPreset(), beforePipe.getFullPathName());
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        presets.loadNextPreset(); // Pipe.sv, each time
        EXPECT_EQ (presets.getCurrentPreset(), beforePipe.getFullPathName());
        EXPECT_EQ (valueOf (processor, "Mix"), 62.5f);
    }

    EXPECT_TRUE (alerts.alerts.empty());
    EXPECT_FALSE (pipe.wasOpenedForReading());
}
} // namespace morvane::test
