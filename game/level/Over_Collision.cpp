// Failure surfaces: balls go, anything else loses the level.
#include "game/level/Over_Collision.hpp"

#include "game/level/PlayArea.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/collision.hpp"

namespace game {

// Handles touches on a surface through both trigger and solid contacts, which meet in touched.
// Balls are destroyed; anything else raises PlayArea's static failure flag, which Level_Clock
// turns into the game-over sequence.
void Over_Collision::on_trigger_enter(engine::Collider& other) {
    touched(other.object());
}

void Over_Collision::on_collision_enter(const engine::Collision& collision) {
    // touched takes a reference, so a collision without an object is dropped.
    if (collision.game_object) touched(*collision.game_object);
}

std::string Over_Collision::reason() const {
    // The course's hazard is named after what it is: the lake, or the drop around the course.
    for (const engine::Object* o = &object(); o; o = o->parent())
        if (o->name() == "Water") return "FELL IN THE WATER";
    return "OFF THE COURSE";
}

void Over_Collision::touched(engine::Object& other) {
    if (other.tag() == "BALL")
        world().destroy(other);
    else
        PlayArea::Fail(reason());
}

}  // namespace game
