#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

TEST (ParameterSet, Placeholder) { EXPECT_EQ (formatPercent (50.0f, 0), "50.0 %"); }
