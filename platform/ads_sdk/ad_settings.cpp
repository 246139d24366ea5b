// Parsing the ad network's settings.
#include "platform/ads_sdk/ad_settings.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ads_sdk {

namespace {
// The whole text has to be one finite number: a trailing character as in "0.5x", a leading space
// or plus sign, "inf" and "nan" are all refused. out may already be written when this returns
// false, so callers use it only after true.
bool parse_double(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && p == end && std::isfinite(out);
}
}  // namespace

// A refused text leaves both fill and fill_ratio as they were.
std::string AdSettings::set_fill(std::string_view text) {
    if (text == "always") {
        fill = FillMode::Always;
        return {};
    }
    if (text == "never") {
        fill = FillMode::Never;
        return {};
    }
    double r = 0;
    if (!parse_double(text, r) || r < 0 || r > 1)
        return "ad fill must be always, never or a share between 0 and 1, not '" + std::string(text) + "'";
    fill = FillMode::Ratio;
    fill_ratio = r;
    return {};
}

// Zero is accepted and means the load is answered at the agent's next step.
std::string AdSettings::set_load_seconds(std::string_view text) {
    double s = 0;
    if (!parse_double(text, s) || s < 0)
        return "ad load time must be seconds (0 or more), not '" + std::string(text) + "'";
    load_seconds = static_cast<float>(s);
    return {};
}

// An unset or empty variable keeps the present setting. The first bad value ends the reading, with
// earlier variables already applied.
std::string AdSettings::apply_environment() {
    if (const char* f = std::getenv(kFillVariable); f && *f)
        if (std::string e = set_fill(f); !e.empty()) return std::string(kFillVariable) + ": " + e;
    if (const char* l = std::getenv(kLoadVariable); l && *l)
        if (std::string e = set_load_seconds(l); !e.empty()) return std::string(kLoadVariable) + ": " + e;
    // Any text but "0" means offline, even "false"; "0" also switches off an offline setting made
    // earlier.
    if (const char* o = std::getenv(kOfflineVariable); o && *o) offline = std::string_view(o) != "0";
    return {};
}

std::string AdSettings::describe_fill() const {
    switch (fill) {
        case FillMode::Always:
            return "always";
        case FillMode::Never:
            return "never";
        case FillMode::Ratio:
            break;
    }
    std::ostringstream s;
    s << fill_ratio;
    return s.str();
}

}  // namespace ads_sdk
