// World Z angle = minus "STEER_ANGLE"; X and Y stay as they are.
#include "game/props/Steering_Rotate.hpp"

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

void Steering_Rotate::update() {
    const float a = prefs().get_float(keys::STEER_ANGLE);
    engine::Vec3 e = object().transform().euler_angles();
    object().transform().set_euler_angles({e.x, e.y, -a});
}

}  // namespace game
