// The maker, the name and the version exist twice: as the identity the build gives the
// framework (what hosts, scanners and installers show) and as the product's constants
// (what preset files, folders and the processor carry). A release bump must move both.

#include "engine/PluginProcessor.h"
#include "engine/ProductConstants.h"

#include <gtest/gtest.h>

#if ! defined (MORVANE_PLUGIN_COMPANY_NAME) || ! defined (MORVANE_PLUGIN_NAME) || ! defined (MORVANE_PLUGIN_VERSION)
 #error "The plug-in's identity must be set by the build"
#endif

TEST (ReleaseIdentity, TheProductConstantsAreWhatTheBuildGivesTheFramework)
{
    EXPECT_EQ (ProductConstants::makerName, MORVANE_PLUGIN_COMPANY_NAME);
    EXPECT_EQ (ProductConstants::productDisplayName, MORVANE_PLUGIN_NAME);
    EXPECT_EQ (ProductConstants::productVersion, MORVANE_PLUGIN_VERSION);
    EXPECT_EQ (TarrowindTemplateAudioProcessor().getName(), ProductConstants::productDisplayName);
}
