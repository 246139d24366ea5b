// Loading the ghost, copying the car's look and driving the copy along the ghost's path.
#include "game/level/Ghost_Car.hpp"

#include <memory>
#include <string>
#include <vector>

#include "game/level/Ghost_File.hpp"
#include "game/level/Level_Run.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

void Ghost_Car::start() {
    track_.reset();
    if (prefs().get_int(keys::GHOST) != 0) return;
    const int level = run ? run->level() : prefs().get_int(keys::LVL_NO);
    track_ = Ghost_File::load(world(), level);
}

bool Ghost_Car::make_body() {
    vehicle::VehicleController* car = playArea ? playArea->player_car() : nullptr;
    if (!car) return false;
    const engine::Transform& root = car->object().transform();
    const engine::Quat unturn = root.rotation().inverse();
    engine::Object& ghost = world().create_object("Ghost_Car");
    std::vector<engine::MeshRenderer*> parts;
    car->object().get_components_in_children(parts);
    // Each drawn part of the car as it stands now (wheels at rest), placed in the car's own frame.
    for (engine::MeshRenderer* part : parts) {
        // What the car does not show (a part it keeps hidden) the ghost does not show either.
        if (!part->is_active_and_enabled()) continue;
        const engine::Transform& t = part->object().transform();
        engine::Object& copy = world().create_object(part->object().name(), &ghost);
        copy.transform().set_local_position(unturn.rotate(t.position() - root.position()));
        copy.transform().set_local_rotation(unturn * t.rotation());
        copy.transform().set_local_scale(t.lossy_scale());
        std::vector<engine::MaterialPtr> looks;
        for (const engine::MaterialPtr& m : part->materials()) {
            auto look = std::make_shared<engine::Material>(m ? *m : engine::Material{});
            const engine::Color own = look->color;
            look->name += " (ghost)";
            look->color = {0.3f * own.r + 0.7f * Tint.r, 0.3f * own.g + 0.7f * Tint.g, 0.3f * own.b + 0.7f * Tint.b,
                           Tint.a};
            looks.push_back(std::move(look));
        }
        auto& drawn = copy.add_component<engine::MeshRenderer>(part->mesh(), std::move(looks));
        drawn.set_casts_shadows(false);
    }
    body_ = &ghost;
    return true;
}

void Ghost_Car::update() {
    if (!track_ || !run) return;
    if (!body_ && !make_body()) return;
    drawn_ = track_->at(run->seconds());
    body_->transform().set_position(drawn_.position);
    body_->transform().set_rotation(drawn_.rotation);
}

}  // namespace game
