// The simulated ad network's settings from text: fill modes, load time, the environment.

#include "platform/ads_sdk/ad_settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using ads_sdk::AdSettings;
using ads_sdk::FillMode;

TEST(AdSettings, FillIsAlwaysNeverOrAShareBetweenZeroAndOne) {
    struct Case {
        const char* text;
        bool ok;
        FillMode mode;
        double ratio;
    };
    // Rejected text leaves the defaults, Always and 1.0, in place. The ratio stays 1.0 for "never"
    // because the mode alone decides there, while "0" is a Ratio of 0.0. "nan" must be refused
    // too, though it is neither below 0 nor above 1.
    const Case cases[] = {
        {"always", true, FillMode::Always, 1.0}, {"never", true, FillMode::Never, 1.0},
        {"0.25", true, FillMode::Ratio, 0.25},   {"0", true, FillMode::Ratio, 0.0},
        {"1", true, FillMode::Ratio, 1.0},       {"-0.1", false, FillMode::Always, 1.0},
        {"1.5", false, FillMode::Always, 1.0},   {"sometimes", false, FillMode::Always, 1.0},
        {"", false, FillMode::Always, 1.0},      {"nan", false, FillMode::Always, 1.0},
    };
    for (const Case& c : cases) {
        AdSettings s;
        std::string error = s.set_fill(c.text);
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
        EXPECT_EQ(s.fill, c.mode) << c.text;
        EXPECT_EQ(s.fill_ratio, c.ratio) << c.text;
    }
}

TEST(AdSettings, EnvironmentSetsFillLoadTimeAndOffline) {
    // The environment belongs to the whole process, so the variables are removed at the end;
    // otherwise later tests in the same run would read them.
    setenv(AdSettings::kFillVariable, "0.5", 1);
    setenv(AdSettings::kLoadVariable, "0.25", 1);
    setenv(AdSettings::kOfflineVariable, "1", 1);
    AdSettings s;
    EXPECT_EQ(s.apply_environment(), "");
    EXPECT_EQ(s.fill, FillMode::Ratio);
    EXPECT_EQ(s.fill_ratio, 0.5);
    EXPECT_EQ(s.load_seconds, 0.25f);
    EXPECT_TRUE(s.offline);

    // The other two variables are still valid, so the error must name the one that is wrong.
    setenv(AdSettings::kLoadVariable, "soon", 1);
    AdSettings bad;
    EXPECT_NE(bad.apply_environment().find("DRIFT_GARAGE_AD_LOAD_SECONDS"), std::string::npos);
    unsetenv(AdSettings::kFillVariable);
    unsetenv(AdSettings::kLoadVariable);
    unsetenv(AdSettings::kOfflineVariable);
}

}  // namespace
