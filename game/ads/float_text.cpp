// Shortest round-trip float text.
#include "game/ads/float_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace game {

// Formats a float with std::to_chars, spelling out the non-finite values itself.
std::string float_text(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    // A failed conversion gives an empty string.
    std::string s(buf.data(), ec == std::errc{} ? end : buf.data());
    // to_chars writes "1e+08"; the log form is "1E+08".
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace game
