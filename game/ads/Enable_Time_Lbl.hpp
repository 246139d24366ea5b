#pragma once
// Shows the free-coin cooldown as minutes and seconds ("59:59") on its own text label, or
// nothing while the free coins are offered.

#include <string>

#include "platform/engine/core/component.hpp"

namespace engine {
class Text;
}

namespace game {

class Enable_Time_Lbl : public engine::Component {
public:
    float secTimer = 0;
    float minutes = 0;
    float seconds = 0;

    void update() override;

    // A number in the two-digit form "00": rounded to a whole number, at least two digits.
    static std::string two_digits(float value);
};

}  // namespace game
