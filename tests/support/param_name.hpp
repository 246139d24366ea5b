#pragma once
// A parameterised case's words as a test name: letters and digits kept, everything else '_'.

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// For INSTANTIATE_TEST_SUITE_P: [](const auto& p) { return testing_support::param_name(p.param.what); }
inline std::string param_name(std::string_view words) {
    std::string name(words);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace testing_support
