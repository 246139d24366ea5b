// The six camera views and their smooth follow.
#include "platform/vehicle/vehicle_camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/raycast_hit.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_hooks.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace vehicle {

using engine::Vec3;

bool VehicleCamera::is_reversing = false;

namespace {
// Above this ground speed (m/s) the follow view looks along the travel, not the nose.
constexpr float kTravelSpeed = 3.0f;
// The roadside camera: how far ahead of the car and beside its path it stands, and how far the
// car may get before it moves on.
constexpr float kRoadsideAhead = 22.0f, kRoadsideAside = 4.5f, kRoadsideReach = 40.0f;
// The follow view's line of sight: from this high above the car's origin, kept this far short of
// what is in the way, and never nearer the car than this.
constexpr float kSightHeight = 1.0f, kSightMargin = 0.4f, kSightNearest = 1.5f;
// The wheel view stands this far behind its marker (which sits just ahead of the front wheel) and
// this far further out, so the wheel turns at the view's edge, and looks at the road this far ahead of the marker; the
// front view is tipped down by this much (degrees): both show the road the car is about to take.
constexpr float kWheelViewBack = 1.7f, kWheelViewOut = 0.5f, kAheadView = 20.0f, kFrontViewPitch = 6.0f;
}  // namespace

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

Vec3 VehicleCamera::travel_direction(const VehicleController& car) const {
    Vec3 f = car.object().transform().forward();
    f.y = 0;
    f = f.length() > 0.1f ? f.normalized() : Vec3{0, 0, 1};
    if (const engine::Rigidbody* rb = car.body()) {
        Vec3 v = rb->velocity();
        v.y = 0;
        // Moving, the direction of travel; reversing, still the way the car moves.
        if (v.length() > kTravelSpeed) return v.normalized();
    }
    return f;
}

Vec3 VehicleCamera::clear_line(const VehicleController& car, Vec3 from, Vec3 want, float dt) {
    const Vec3 to = want - from;
    const float full = to.length();
    if (full < 1e-3f) return want;
    // The share of the way out the camera may stand: up to the first fixed scenery the line from
    // the car meets (a wall, a house, a bank), less a margin. Moving bodies (other cars, swinging
    // obstacles) pass through the view rather than push the camera about.
    float allowed = 1;
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world())) {
        engine::RaycastHit hit;
        if (physics->raycast(from, to / full, full + kSightMargin, hit, car.body()) && !hit.rigidbody)
            allowed = std::clamp((hit.distance - kSightMargin) / full, kSightNearest / full, 1.0f);
    }
    if (!has_follow_) {
        sight_share_ = allowed;
    } else {
        // In quickly, so the scenery does not cover the car; back out gently once it is clear.
        const float rate = allowed < sight_share_ ? sight_in_rate : sight_out_rate;
        sight_share_ += (allowed - sight_share_) * (1.0f - std::exp(-rate * dt));
    }
    return from + to * sight_share_;
}

void VehicleCamera::follow(const VehicleController& car, float dt) {
    engine::Transform& me = object().transform();
    const Vec3 at = car.object().transform().position();
    // The view swings round to the direction of travel with a lag, so a slide shows the car
    // sideways instead of hiding it behind its own nose; reversing under way it looks ahead.
    Vec3 dir = travel_direction(car);
    if (!has_follow_) {
        follow_dir_ = dir;
        follow_y_ = at.y;
    }
    const float kd = 1.0f - std::exp(-follow_turn_rate * dt);
    follow_dir_ = engine::lerp(follow_dir_, dir, kd);
    follow_dir_ = follow_dir_.length() > 1e-3f ? follow_dir_.normalized() : dir;
    // Height follows with its own, slower damping, so a jump rises and falls on screen.
    follow_y_ += (at.y - follow_y_) * (1.0f - std::exp(-follow_height_rate * dt));
    // Always the follow distance behind along the eased direction: at any speed the car stays the
    // same size on screen, and a car that stops (a pause) leaves the camera where it is.
    Vec3 want = at - follow_dir_ * follow_distance;
    want.y = follow_y_ + follow_height;
    me.set_position(clear_line(car, at + Vec3{0, kSightHeight, 0}, want, dt));
    has_follow_ = true;
    look_at(Vec3{at.x, engine::lerp(follow_y_, at.y, 0.5f), at.z} + Vec3{0, 1.0f, 0});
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
    // Placed from the car's physics pose, so drawn with the car's in-between pose: the car holds
    // still in the view. The roadside view stands on the ground and is drawn where it is.
    object().set_drawn_with(camera_mode == 5 ? nullptr : &player->object());
    static const CameraMarker::Kind kKinds[] = {CameraMarker::Kind::Hood, CameraMarker::Kind::Wheel,
                                                CameraMarker::Kind::Top, CameraMarker::Kind::Front,
                                                CameraMarker::Kind::Roadside};
    if (camera_mode == 0) {
        follow(*player, time().delta_time());
        return;
    }
    has_follow_ = false;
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
            me.set_position(mt.position());
            me.set_rotation(car.rotation());
            break;
        case 2: {
            // Low beside the front wheel, looking up the road past it: the road ahead fills the
            // view, the wheel and the car's flank along one edge.
            const float side = car.inverse_transform_point(mt.position()).x < 0 ? -1.0f : 1.0f;
            me.set_position(mt.position() - car.forward() * kWheelViewBack + car.right() * (side * kWheelViewOut));
            look_at(mt.position() + car.forward() * kAheadView + Vec3{0, -mt.position().y + car.position().y, 0});
            break;
        }
        case 3:
            me.set_position(mt.position());
            look_at(car.position());
            break;
        case 4:
            // Out in front of the nose, looking on up the road, tipped down a little.
            me.set_position(mt.position());
            me.set_rotation(car.rotation() * engine::Quat::euler(kFrontViewPitch, 0, 0));
            break;
        default: {
            // Roadside: wait just beside the road ahead of the car, where it passes large, and
            // watch it go by; move on once it has gone far.
            Vec3 to_car = car.position() - mt.position();
            if (!fixed_tracking_ || to_car.length() > kRoadsideReach) {
                Vec3 f = travel_direction(*player);
                Vec3 right{f.z, 0, -f.x};
                mt.set_position(car.position() + f * kRoadsideAhead + right * kRoadsideAside + Vec3{0, 1.6f, 0});
                fixed_tracking_ = true;
            }
            me.set_position(mt.position());
            look_at(car.position());
        }
    }
}

}  // namespace vehicle
