// Driven wheels by drive type: all four, the front pair or the rear pair.
#include "game/garage/Texture_Change_WheelDrive.hpp"

#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/stored_index.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace game {

void Texture_Change_WheelDrive::Check_Drive() {
    const int car = driven_car(prefs());
    int type = prefs().get_int(car_key(car, keys::suffix::WHEEL_TYPE));
    if (type == 0) type = 1;
    // 1 all-wheel, 2 front-wheel, 3 rear-wheel; any other value leaves the wheels as they are.
    if (type < 1 || type > 3 || Car_Color.size() < 2) return;
    auto* renderer = object().get_component<engine::MeshRenderer>();
    if (!renderer) return;
    const bool front_driven = type != 3, rear_driven = type != 2;
    for (auto [flag, driven] : {std::pair{FL, front_driven}, std::pair{FR, front_driven}, std::pair{RL, rear_driven},
                                std::pair{RR, rear_driven}}) {
        if (!flag) continue;
        mats = renderer->materials();
        if (POS < 0 || POS >= static_cast<int>(mats.size())) return;
        mats[static_cast<std::size_t>(POS)] = Car_Color[driven ? 0 : 1];
        renderer->set_materials(mats);
    }
}

}  // namespace game
