#pragma once
// The product's identity, set in the build configuration.

#include <string_view>

namespace engine::app_info {

inline constexpr std::string_view kProductName = GAME_PRODUCT_NAME;
inline constexpr std::string_view kCompanyName = GAME_COMPANY_NAME;
// The release, from the project's version in the build.
inline constexpr std::string_view kVersion = GAME_VERSION;
inline constexpr std::string_view kIdentifier = GAME_APP_IDENTIFIER;
// The ad service's application key; never write it to the log in full.
inline constexpr std::string_view kAdAppKey = GAME_AD_APP_KEY;
// Host of the app store's web pages.
inline constexpr std::string_view kStoreHost = GAME_STORE_HOST;

}  // namespace engine::app_info
