// Reading typed fields of a placement, with the prefab's default when absent.
#include "content/courses/course.hpp"

namespace content {

// Each getter finds a field by name and returns its value only if the variant holds exactly the
// requested type; a missing field and a mistyped one both give the fallback.
double Placement::number(std::string_view field, double otherwise) const {
    // The map's transparent std::less<> lets find take the string_view without building a
    // std::string.
    auto it = fields.find(field);
    if (it == fields.end()) return otherwise;
    const double* v = std::get_if<double>(&it->second.value);
    return v ? *v : otherwise;
}

bool Placement::flag(std::string_view field, bool otherwise) const {
    auto it = fields.find(field);
    if (it == fields.end()) return otherwise;
    // No conversion happens: a field holding the number 1 yields `otherwise`, not true.
    const bool* v = std::get_if<bool>(&it->second.value);
    return v ? *v : otherwise;
}

std::string Placement::text(std::string_view field, std::string_view otherwise) const {
    auto it = fields.find(field);
    if (it == fields.end()) return std::string(otherwise);
    const std::string* v = std::get_if<std::string>(&it->second.value);
    return v ? *v : std::string(otherwise);
}

std::vector<std::string> Placement::names(std::string_view field) const {
    auto it = fields.find(field);
    if (it == fields.end()) return {};
    const auto* v = std::get_if<std::vector<std::string>>(&it->second.value);
    // An empty result can also mean a list stored empty.
    return v ? *v : std::vector<std::string>{};
}

}  // namespace content
