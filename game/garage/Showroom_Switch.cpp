// Showing the showroom while the garage or partner panel is open, and framing it.
#include "game/garage/Showroom_Switch.hpp"

#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

namespace {

void show(engine::Object* o, bool on) {
    if (o && o->active_self() != on) o->set_active(on);
}

}  // namespace

void Showroom_Switch::aim(engine::Object& camera, const View& v) {
    const engine::Vec3 d = v.target - v.at;
    const float yaw = std::atan2(d.x, d.z) * 180 / engine::kPi;
    const float pitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 180 / engine::kPi;
    camera.transform().set_position(v.at);
    camera.transform().set_euler_angles({pitch, yaw, 0});
}

void Showroom_Switch::on_destroy() {
    world().render_settings().full_resolution = false;
}

void Showroom_Switch::update() {
    const bool garage = garage_panel && garage_panel->active_self();
    const bool partners = partner_panel && partner_panel->active_self();
    const bool on = garage || partners;
    // The showroom is a still screen: its 3D is drawn at full resolution at any quality.
    world().render_settings().full_resolution = on;
    show(camera, on);
    show(sun, on);
    for (const auto& b : backdrop) show(b, !on);
    if (!on) return;
    // The garage shows and hides the first car; the second stands in whenever it is hidden.
    if (car_1 && car_2) show(car_2, !car_1->active_self());
    if (car_name && car_1) car_name->set_text(car_names[car_1->active_self() ? 0 : 1]);
    if (camera) aim(*camera, partners ? partner_view : stand_view);
}

}  // namespace game
