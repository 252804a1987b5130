/*
 * Logs both callbacks into one string, so their number and order are checked together.
 */
#include <gtest/gtest.h>

#include "game/core/features/FeatureEnabler.h"

namespace fernwick {
namespace {

TEST(FeatureEnabler, SwitchesOnlyAtTheFirstRequestAndTheLastRelease) {
    std::string heard;
    FeatureEnabler feature([&] { heard += "on "; }, [&] { heard += "off "; });
    feature.Enable("never held");
    feature.Disable("debug");
    feature.Disable("debug");
    // Names differ by case: "debug" and "Debug" are two holds, and both must be released.
    feature.Disable("Debug");
    feature.Enable("debug");
    EXPECT_FALSE(feature.IsEnabled());
    feature.Enable("Debug");
    EXPECT_EQ(heard, "off on ");
}

}  // namespace
}  // namespace fernwick
