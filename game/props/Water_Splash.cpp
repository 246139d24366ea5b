// The spray of a splash and its clean-up.
#include "game/props/Water_Splash.hpp"

#include <algorithm>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/render/particle_system.hpp"

namespace game {

namespace {

// The object a collider belongs to as a whole: its topmost parent (a car, a ball).
engine::Object& whole(engine::Object& o) {
    engine::Object* top = &o;
    while (top->parent()) top = top->parent();
    return *top;
}

}  // namespace

void Water_Splash::on_trigger_enter(engine::Collider& other) {
    engine::Object& thing = whole(other.object());
    for (const auto& done : splashed_)
        if (done.get() == &thing) return;
    // Kept for as long as the thing exists, so a car that leaves the water and falls in again
    // makes no second splash.
    splashed_.emplace_back(&thing);
    engine::Vec3 at = other.object().transform().position();
    // Takes x and z from the collider that touched but the height from this object, so the spray
    // sits at the water's level however deep the thing already is.
    at.y = object().transform().position().y;
    engine::Object& spray = world().create_object("Splash");
    spray.transform().set_position(at);
    auto& ps = spray.add_component<engine::ParticleSystem>();
    ps.burst = kDrops;
    ps.start_color = {0.92f, 0.97f, 1.0f, 0.85f};
    ps.start_size = 0.45f;
    ps.start_speed = 5.5f;
    // 0.9 / 1.3 is about 0.69 s, so the drops are gone before update() destroys their object at
    // 0.9 s.
    ps.start_lifetime = kSeconds / 1.3f;
    ps.play();
    sprays_.push_back({&spray, 0});
}

void Water_Splash::update() {
    for (Spray& s : sprays_) {
        s.age += time().delta_time();
        if (s.age > kSeconds && s.object) world().destroy(*s.object);
    }
    // The same age test drops the entry in the pass that destroyed its object; sprays destroyed
    // elsewhere go too.
    std::erase_if(sprays_, [](const Spray& s) { return !s.object || s.age > kSeconds; });
    std::erase_if(splashed_, [](const engine::Ref<engine::Object>& r) { return !r; });
}

}  // namespace game
