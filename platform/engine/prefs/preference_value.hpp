#pragma once
// One stored preference: a 32-bit integer, a 32-bit float or text, with the game's cross-type reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The numbers are what the database's type column holds; never renumber them.
enum class PreferenceType : std::uint8_t { kInt = 0, kFloat = 1, kText = 2 };

class PreferenceValue {
public:
    PreferenceValue() = default;
    explicit PreferenceValue(std::int32_t value) : value_(value) {}
    explicit PreferenceValue(float value) : value_(value) {}
    explicit PreferenceValue(std::string value) : value_(std::move(value)) {}

    PreferenceType type() const { return static_cast<PreferenceType>(value_.index()); }

    // An int gives itself; a float truncates toward zero, clamped to the int32 range, NaN gives 0; text gives 0.
    std::int32_t as_int() const;
    // An int gives its value as float; a float gives itself; text gives 0.
    float as_float() const;
    // Text gives itself; a number gives empty text.
    const std::string& as_text() const;
    // Whether the value marks something as done, whatever type it was stored with: a number that is not 0
    // (NaN counts), text that reads as a number that is not 0, or any other text that is not blank.
    bool is_set() const;

    // Same type and same value; floats compare by bit pattern so NaN equals itself and -0 differs from 0.
    bool holds(std::int32_t value) const;
    bool holds(float value) const;
    bool holds(std::string_view value) const;

    void assign(std::int32_t value) { value_ = value; }
    void assign(float value) { value_ = value; }
    void assign(std::string_view value);

private:
    std::variant<std::int32_t, float, std::string> value_{std::int32_t{0}};
};

// Float to int32 the way the game's reads convert: toward zero, clamped, NaN gives 0.
std::int32_t truncate_to_int32(float value);

}  // namespace engine
