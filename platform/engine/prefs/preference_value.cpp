// Cross-type reads and same-value checks of one stored preference.
#include "platform/engine/prefs/preference_value.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Reads one stored preference as the type a caller asks for, and tells whether it already equals a
// new value. The reads pick their conversion from the held type and leave the value as it is, so a
// key holding the text "12" gives 0 through as_int(). holds() answers false across types, so int 1
// does not hold float 1.0. as_text() returns a reference, either into the value itself or to this
// one shared empty string.
const std::string kEmptyText;
}

std::int32_t truncate_to_int32(float value) {
    // NaN fails both range tests below, so without this line it would reach the cast, whose result
    // is then undefined.
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable as float; anything at or beyond it clamps.
    constexpr float kLimit = 2147483648.0f;
    // Clamping has to come before the cast, which is undefined outside the int32 range: 3e9 gives
    // 2147483647, while -2.9 passes both tests and becomes -2.
    if (value >= kLimit) return std::numeric_limits<std::int32_t>::max();
    if (value <= -kLimit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t PreferenceValue::as_int() const {
    switch (type()) {
        case PreferenceType::kInt:
            return std::get<std::int32_t>(value_);
        case PreferenceType::kFloat:
            return truncate_to_int32(std::get<float>(value_));
        case PreferenceType::kText:
            break;
    }
    return 0;
}

float PreferenceValue::as_float() const {
    switch (type()) {
        case PreferenceType::kInt:
            return static_cast<float>(std::get<std::int32_t>(value_));
        case PreferenceType::kFloat:
            return std::get<float>(value_);
        case PreferenceType::kText:
            break;
    }
    return 0.0f;
}

const std::string& PreferenceValue::as_text() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    return kEmptyText;
}

bool PreferenceValue::is_set() const {
    switch (type()) {
        case PreferenceType::kInt:
            return std::get<std::int32_t>(value_) != 0;
        case PreferenceType::kFloat:
            return std::get<float>(value_) != 0.0f;
        case PreferenceType::kText:
            break;
    }
    std::string_view text = std::get<std::string>(value_);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    // std::from_chars accepts no leading blanks, and a trailing one would fail the whole-text test
    // below; " 0\n" is cut to "0" and so reads as not set.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text that is not wholly a number ("yes", "done") still says something was written.
    if (ec == std::errc{} && end == text.data() + text.size()) return number != 0;
    // Numbers too large for a double also end here, since from_chars reports a range error:
    // "1e999" counts as set.
    return true;
}

bool PreferenceValue::holds(std::int32_t value) const {
    const auto* held = std::get_if<std::int32_t>(&value_);
    return held && *held == value;
}

bool PreferenceValue::holds(float value) const {
    const auto* held = std::get_if<float>(&value_);
    return held && std::bit_cast<std::uint32_t>(*held) == std::bit_cast<std::uint32_t>(value);
}

bool PreferenceValue::holds(std::string_view value) const {
    const auto* held = std::get_if<std::string>(&value_);
    return held && *held == value;
}

void PreferenceValue::assign(std::string_view value) {
    // Reuse the held string's buffer when the key already holds text.
    if (auto* held = std::get_if<std::string>(&value_)) {
        held->assign(value);
    } else {
        value_ = std::string(value);
    }
}

}  // namespace engine
