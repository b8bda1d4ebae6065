#include "tests/support/TestDisplay.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// Every path the plug-in reads (presets, settings) is below HOME or the XDG
// folders, so the whole program runs against a fresh folder of its own.
std::filesystem::path makeIsolatedHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-tests-XXXXXX").string();
    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();

    const std::filesystem::path home (pattern);
    setenv ("HOME", home.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv ("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    return home;
}
} // namespace

int main (int argc, char** argv)
{
    morvane::test::prepareTestDisplay();
    const auto home = makeIsolatedHome();
    testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        // This thread becomes the message thread for every test.
        const juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}
