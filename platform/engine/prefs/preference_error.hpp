#pragma once
// The one error the preference store raises: a value could not be written to disk.

#include <stdexcept>

namespace engine {

class PreferenceError : public std::runtime_error {
public:
    PreferenceError() : std::runtime_error("Could not store preference value") {}
};

}  // namespace engine
