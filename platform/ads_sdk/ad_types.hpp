#pragma once
// What the ad service's events carry, and the banner's size and place.

#include <string>

namespace ads_sdk {

// A rewarded placement as the service's dashboard defines it.
struct Placement {
    std::string placement_name;
    std::string reward_name;
    int reward_amount = 0;
};

struct AdError {
    int code = 0;
    std::string description;
};

struct BannerSize {
    std::string description;
    int width = 0;  // density-independent pixels
    int height = 0;
    // The standard phone banner, described as "BANNER".
    static BannerSize banner() { return {"BANNER", 320, 50}; }
};

enum class BannerPosition { Top, Bottom };

// Error codes the service reports.
inline constexpr int kErrorNoAdsToShow = 509;
inline constexpr int kErrorAdAlreadyShowing = 520;

}  // namespace ads_sdk
