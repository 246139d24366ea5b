// The six camera views and their smooth follow.
#include "platform/vehicle/vehicle_camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_hooks.hpp"

namespace vehicle {

using engine::Vec3;

bool VehicleCamera::is_reversing = false;

void VehicleCamera::awake() {
    is_reversing = false;
    camera_ = object().get_component<engine::Camera>();
    hooks(world()).camera_view(*this, camera_mode, false);
}

void VehicleCamera::change_camera() {
    camera_mode = camera_mode + 1 > 5 ? 0 : camera_mode + 1;
    fixed_tracking_ = false;
    hooks(world()).camera_view(*this, camera_mode, true);
}

engine::Object* VehicleCamera::marker(CameraMarker::Kind kind) const {
    // The first marker made wins, so the view does not depend on the live list's order.
    const CameraMarker* best = nullptr;
    auto consider = [&](const CameraMarker* m) {
        if (m->kind != kind || m->object().destroying()) return;
        if (!best || m->object().serial() < best->object().serial()) best = m;
    };
    if (kind == CameraMarker::Kind::Roadside) {
        for (const CameraMarker* m : world().live<CameraMarker>()) consider(m);
    } else if (const VehicleController* car = player_car) {
        // The car's own markers: the live ones on it or its children.
        for (const CameraMarker* m : world().live<CameraMarker>())
            for (const engine::Object* o = &m->object(); o; o = o->parent())
                if (o == &car->object()) {
                    consider(m);
                    break;
                }
    }
    return best ? &best->object() : nullptr;
}

void VehicleCamera::look_at(Vec3 target) {
    Vec3 d = (target - object().transform().position()).normalized();
    if (d.length() < 0.5f) return;
    float yaw = std::atan2(d.x, d.z) * engine::kRadToDeg;
    float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::kRadToDeg;
    object().transform().set_rotation(engine::Quat::euler(pitch, yaw, 0));
}

void VehicleCamera::late_update() {
    VehicleController* player = player_car;
    // A car on its way out (destroyed this frame) is already gone for the camera.
    if (time().time_scale() != 1.0f || !player || player->object().destroying() ||
        !player->object().active_in_hierarchy())
        return;
    engine::Transform& car = player->object().transform();
    engine::Transform& me = object().transform();
    is_reversing = player->current_gear() < 0;
    static const CameraMarker::Kind kKinds[] = {CameraMarker::Kind::Hood, CameraMarker::Kind::Wheel,
                                                CameraMarker::Kind::Top, CameraMarker::Kind::Front,
                                                CameraMarker::Kind::Roadside};
    if (camera_mode == 0) {
        Vec3 f = car.forward();
        f.y = 0;
        f = f.length() > 0.1f ? f.normalized() : Vec3{0, 0, 1};
        if (is_reversing && player->forward_speed() < -5) f = -f;
        Vec3 want = car.position() - f * follow_distance + Vec3{0, follow_height, 0};
        float k = 1.0f - std::exp(-follow_rate * time().delta_time());
        me.set_position(engine::lerp(me.position(), want, k));
        look_at(car.position() + Vec3{0, 1.0f, 0});
        return;
    }
    engine::Object* m = camera_mode >= 1 && camera_mode <= 5 ? marker(kKinds[camera_mode - 1]) : nullptr;
    if (!m) {
        // Missing: step over this view and the one after it.
        camera_mode += 1;
        change_camera();
        return;
    }
    engine::Transform& mt = m->transform();
    switch (camera_mode) {
        case 1:
        case 2:
            me.set_position(mt.position());
            me.set_rotation(car.rotation());
            break;
        case 3:
            me.set_position(mt.position());
            look_at(car.position());
            break;
        case 4:
            me.set_position(mt.position());
            me.set_rotation(car.rotation() * engine::Quat::euler(0, 180, 0));
            break;
        default: {
            // Roadside: wait beside the road ahead of the car and watch it pass; move on once it
            // has gone far.
            Vec3 to_car = car.position() - mt.position();
            if (!fixed_tracking_ || to_car.length() > 60) {
                Vec3 f = car.forward();
                mt.set_position(car.position() + f * 35.0f + car.right() * 7.0f + Vec3{0, 2.5f, 0});
                fixed_tracking_ = true;
            }
            me.set_position(mt.position());
            look_at(car.position());
        }
    }
}

}  // namespace vehicle
