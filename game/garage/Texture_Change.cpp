// The selected paint, sticker or rim of the car to drive, put on a renderer's slot.
#include "game/garage/Texture_Change.hpp"

#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/stored_index.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace game {

void Texture_Change::apply() {
    if (!Color && !Sticker && !Wheel_Rim) return;
    const keys::Key suffix = Color ? keys::suffix::COLOR : Sticker ? keys::suffix::STICKER : keys::suffix::WHEEL;
    auto* renderer = object().get_component<engine::MeshRenderer>();
    if (!renderer) return;
    const int car = driven_car(prefs());
    const int v = prefs().get_int(car_key(car, suffix));
    // An absent selection (0) shows the first variant; one the surface has no variant for, nothing new.
    const int index = v == 0 ? 0 : index_in_range(v, static_cast<int>(Car_Color.size()), 0) - 1;
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i < Variant_Mesh.size() && Variant_Mesh[i] && renderer->mesh() != Variant_Mesh[i])
        renderer->set_mesh(Variant_Mesh[i]);
    mats = renderer->materials();
    if (POS < 0 || POS >= static_cast<int>(mats.size())) return;
    if (mats[static_cast<std::size_t>(POS)] == Car_Color[static_cast<std::size_t>(index)]) return;
    mats[static_cast<std::size_t>(POS)] = Car_Color[static_cast<std::size_t>(index)];
    renderer->set_materials(mats);
}

}  // namespace game
