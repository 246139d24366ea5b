#pragma once
// The product's identity, set in the build configuration.

#include <string_view>

namespace engine::app_info {

inline constexpr std::string_view kProductName = GAME_PRODUCT_NAME;
inline constexpr std::string_view kCompanyName = GAME_COMPANY_NAME;
inline constexpr std::string_view kIdentifier = GAME_APP_IDENTIFIER;

}  // namespace engine::app_info
