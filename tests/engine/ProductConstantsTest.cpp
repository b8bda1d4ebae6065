/*
 * Pins the text that ends up on disk and in saved sessions: the preset folder, the default preset
 * file and the nine parameter IDs. The expectations are written as literals, so renaming a
 * constant in the engine fails here.
 */
#include "engine/ParameterIDs.h"
#include "engine/ProductConstants.h"

#include <gtest/gtest.h>

TEST (ProductConstants, ComposeThePresetPathsWithForwardSlashes)
{
    using namespace ProductConstants;

    EXPECT_EQ (makerName, "Tarrowind");
    EXPECT_EQ (productDisplayName, "Morvane v2");
    EXPECT_EQ (productVersion, "2.1.0");
    EXPECT_EQ (presetWildcard, "*.sv");
    // The base folder must end in a slash, because the maker's name is appended to it directly.
    EXPECT_EQ (presetRootFolder, juce::String (MORVANE_PRESET_BASE_FOLDER) + "Tarrowind/Morvane v2/Presets");
    EXPECT_EQ (defaultPresetPath, presetRootFolder + "/Factory/Default.sv");
    EXPECT_FALSE (defaultPresetPath.containsChar ('\\'));

   #if JUCE_LINUX
    EXPECT_EQ (presetRootFolder, "~/.local/share/Tarrowind/Morvane v2/Presets");
   #endif
}

TEST (ProductConstants, NameTheParametersAsStoredInEverySession)
{
    namespace id = ParameterIDs;
    const juce::StringArray ids { id::range, id::feedback, id::frequency, id::rateNumerator, id::rateDenominator,
                                  id::sync, id::stereo, id::level, id::mix };
    EXPECT_EQ (ids.joinIntoString (","), "Range,Feedback,Frequency,RateNumerator,RateDenominator,Sync,Stereo,Level,Mix");
}
