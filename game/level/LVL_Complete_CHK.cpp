// Wheel tags entering the goal pad, and the completion check.
#include "game/level/LVL_Complete_CHK.hpp"

#include "game/level/PlayArea.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/collider.hpp"

namespace game {

void LVL_Complete_CHK::start() {
    FL = FR = RL = RR = false;
}

void LVL_Complete_CHK::on_trigger_enter(engine::Collider& other) {
    const std::string& tag = other.object().tag();
    if (tag == "FL_WHEEL") {
        FL = true;
        world().log().line("Trigger_Enter_1");
    }
    if (tag == "FR_WHEEL") {
        FR = true;
        world().log().line("Trigger_Enter_2");
    }
    if (tag == "RL_WHEEL") {
        RL = true;
        world().log().line("Trigger_Enter_3");
    }
    if (tag == "RR_WHEEL") {
        RR = true;
        world().log().line("Trigger_Enter_4");
    }
}

void LVL_Complete_CHK::update() {
    if (!(FL && FR && RL && RR)) return;
    // Clearing one flag makes the check fire once per arrival of the last wheel.
    RR = false;
    PlayArea::CHK_LEVEL_Complete = 1;
    world().log().line("Level... Completed....");
}

}  // namespace game
