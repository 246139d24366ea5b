#pragma once
// How the simulated ad network behaves: how often a request is filled, how long a load takes,
// whether the device is offline, and the lengths of what is shown. Set by command-line flags
// (--ad-fill, --ad-load-seconds, --offline) and the environment (DRIFT_GARAGE_AD_FILL,
// DRIFT_GARAGE_AD_LOAD_SECONDS, DRIFT_GARAGE_OFFLINE).

#include <string>
#include <string_view>

namespace ads_sdk {

enum class FillMode { Always, Never, Ratio };

struct AdSettings {
    FillMode fill = FillMode::Always;
    double fill_ratio = 1.0;      // with FillMode::Ratio: the share of loads that get an ad
    float load_seconds = 1.5f;    // from a request to its answer
    bool offline = false;         // the device has no network
    float retry_seconds = 15.0f;  // a rewarded video that did not load is asked for again after this
    float video_seconds = 15.0f;  // a rewarded video's length; the reward comes at its end
    float interstitial_close_after = 3.0f;

    // "always", "never" or a share between 0 and 1. Returns an error message, or empty.
    std::string set_fill(std::string_view text);
    // A positive number of seconds. Returns an error message, or empty.
    std::string set_load_seconds(std::string_view text);
    // Reads the environment variables; returns an error message for a bad value, or empty.
    std::string apply_environment();

    static constexpr const char* kFillVariable = "DRIFT_GARAGE_AD_FILL";
    static constexpr const char* kLoadVariable = "DRIFT_GARAGE_AD_LOAD_SECONDS";
    static constexpr const char* kOfflineVariable = "DRIFT_GARAGE_OFFLINE";

    // "always", "never" or the ratio, for the log.
    std::string describe_fill() const;
};

}  // namespace ads_sdk
