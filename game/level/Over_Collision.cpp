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

void Over_Collision::touched(engine::Object& other) {
    if (other.tag() == "BALL")
        world().destroy(other);
    else
        PlayArea::CHK_GameOver = 1;
}

}  // namespace game
