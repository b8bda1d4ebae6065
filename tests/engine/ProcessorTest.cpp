#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

TEST (Processor, Placeholder) { TarrowindTemplateAudioProcessor p; EXPECT_EQ (p.getName(), "Morvane v2"); }
