#pragma once
// What the about screen says of the game and of the libraries and typeface it is made with; the
// same list as THIRD_PARTY at the top of the source tree, which gives the full notices.

#include <span>
#include <string_view>

namespace content {

struct Notice {
    std::string_view name;
    // As THIRD_PARTY words it.
    std::string_view licence;
    // Short enough for one line of the about screen.
    std::string_view shown;
};

// The game's own licence, as the about screen names it.
inline constexpr std::string_view kGameLicence = "MIT licence";
// Every library and typeface, in THIRD_PARTY's order.
std::span<const Notice> third_party_notices();
// Where an installed game keeps the full notices.
inline constexpr std::string_view kNoticesFile = "/usr/share/doc/drift-garage/THIRD_PARTY";

}  // namespace content
