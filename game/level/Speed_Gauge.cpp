// The speedometer and the gear shown from the player car.
#include "game/level/Speed_Gauge.hpp"

#include <cmath>
#include <string>

#include "game/level/PlayArea.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

namespace {
// Sets the text only when it differs, since update() calls this every frame.
void set_label(engine::Text* label, const std::string& text) {
    if (label && label->text() != text) label->set_text(text);
}
}  // namespace

void Speed_Gauge::update() {
    const vehicle::VehicleController* car = playArea ? playArea->player_car() : nullptr;
    if (!car) return;
    const bool reverse = car->current_gear() < 0;
    // Rounds to the nearest whole number, so 59.6 shows as 60.
    set_label(Speed_TXT, std::to_string(static_cast<int>(std::lround(car->speed()))));
    // Forward gears count from zero, so gear 0 shows as "1".
    set_label(Gear_TXT, reverse ? std::string("R") : std::to_string(car->current_gear() + 1));
    // Mark 1 is shown in reverse and the other marks in forward gears; a mark already in the right
    // state is left alone.
    for (std::size_t i = 0; i < Gear_Marks.size(); ++i)
        if (engine::Object* mark = Gear_Marks[i]; mark && mark->active_self() != (reverse == (i == 1)))
            mark->set_active(reverse == (i == 1));
}

}  // namespace game
