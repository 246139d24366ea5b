#pragma once
// A float in its shortest round-trip text form ("600", "59.9", "-0.5", "1E+08"), as the
// cooldown's log lines print it.

#include <string>

namespace game {

std::string float_text(float value);

}  // namespace game
