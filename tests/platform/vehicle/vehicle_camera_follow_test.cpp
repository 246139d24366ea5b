// The follow view a player can steer by: it stays the follow distance behind the car at any speed
// (a car at full throttle never shrinks to a speck), its direction keeps within a few degrees of
// the car's heading through a steady bend, and the same second of driving gives the same view at
// 20 and at 144 frames a second.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "support/test_car.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;

struct Rig {
    explicit Rig(float frame_seconds) : w(frame_seconds) {
        w->service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::External;
        engine::Object& ground = w->create_object("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        ground.add_component<engine::BoxCollider>(Vec3{600, 1, 4000});
        testing_support::TestCarOptions o;
        o.position = {0, 0.3f, -1500};
        car = &testing_support::build_test_car(w.world(), o);
        engine::Object& c = w->create_object("Main Camera");
        c.add_component<engine::Camera>();
        cam = &c.add_component<vehicle::VehicleCamera>();
        cam->player_car = car;
        w.frames(1);
    }
    float flat_distance() const {
        Vec3 d = car->object().transform().position() - cam->object().transform().position();
        d.y = 0;
        return d.length();
    }
    // Degrees between the camera's flat view direction and the car's heading.
    float yaw_error() const {
        Vec3 a = cam->object().transform().forward(), b = car->object().transform().forward();
        a.y = b.y = 0;
        const float c = engine::dot(a.normalized(), b.normalized());
        return std::acos(std::clamp(c, -1.0f, 1.0f)) * engine::kRadToDeg;
    }
    testing_support::TestWorld w;
    vehicle::VehicleController* car = nullptr;
    vehicle::VehicleCamera* cam = nullptr;
};

TEST(VehicleCameraFollow, TheDistanceStaysFixedAtFullThrottle) {
    Rig r(1.0f / 60);
    r.car->throttle_input = 1;
    float top = 0;
    for (int i = 0; i < 7 * 60; ++i) {
        r.w.frames(1);
        top = std::max(top, r.car->speed());
        EXPECT_NEAR(r.flat_distance(), r.cam->follow_distance, 0.3f) << "at " << r.car->speed() << " km/h";
    }
    EXPECT_GT(top, 80) << "the car got up to speed";
}

// The car is moved round a circle by hand (kinematic), so both frame rates see the same path.
void drive_round(Rig& r, float seconds, float& worst_yaw) {
    const float radius = 40, speed = 20;  // m/s, a 40 m bend at 72 km/h
    r.car->body()->set_is_kinematic(true);
    worst_yaw = 0;
    const double start = r.w->time().time();
    while (r.w->time().time() - start < seconds - 1e-6) {
        const float t = static_cast<float>(r.w->time().time() - start);
        const float a = speed * t / radius;
        r.car->object().transform().set_position({radius - radius * std::cos(a), 0.3f, -1500 + radius * std::sin(a)});
        r.car->object().transform().set_rotation(engine::Quat::euler(0, a * engine::kRadToDeg, 0));
        r.w.frames(1);
        if (t > 1) worst_yaw = std::max(worst_yaw, r.yaw_error());
    }
}

TEST(VehicleCameraFollow, TheViewFollowsTheHeadingThroughABendTheSameAtAnyFrameRate) {
    Rig slow(1.0f / 20), fast(1.0f / 144);
    float slow_yaw = 0, fast_yaw = 0;
    drive_round(slow, 3, slow_yaw);
    drive_round(fast, 3, fast_yaw);
    EXPECT_LT(fast_yaw, 10) << "the view lags the heading by " << fast_yaw << " degrees";
    EXPECT_LT(slow_yaw, 10);
    // Where the camera stands from the car at the last frame (each rate's own last pose).
    auto offset = [](Rig& r) {
        return r.cam->object().transform().position() - r.car->object().transform().position();
    };
    EXPECT_LT((offset(slow) - offset(fast)).length(), 0.25f) << "20 fps and 144 fps see the same view";
}

}  // namespace

namespace {

// A wall put up between the car and the camera: the view pulls in in front of it within a fraction
// of a second, and once the wall is gone eases back out to the follow distance, not in one jump.
TEST(VehicleCameraFollow, FixedSceneryBetweenPullsTheViewInAndItEasesBackOut) {
    Rig r(1.0f / 60);
    r.w.run_for(1);
    ASSERT_NEAR(r.flat_distance(), r.cam->follow_distance, 0.05f);
    const Vec3 car_at = r.car->object().transform().position();
    engine::Object& wall = r.w->create_object("Wall");
    // Three metres behind the car, across its path, well higher than the view.
    wall.transform().set_position(car_at - r.car->object().transform().forward() * 3.0f + Vec3{0, 2, 0});
    wall.transform().set_rotation(r.car->object().transform().rotation());
    wall.add_component<engine::BoxCollider>(Vec3{12, 6, 0.4f});
    r.w.run_for(0.4);
    EXPECT_LT(r.flat_distance(), 3.0f) << "in front of the wall";
    EXPECT_GT(r.flat_distance(), 1.4f);
    r.w->destroy(wall);
    r.w.frames(2);
    const float just_after = r.flat_distance();
    EXPECT_LT(just_after, 3.5f) << "not back out in one step";
    r.w.run_for(3);
    EXPECT_NEAR(r.flat_distance(), r.cam->follow_distance, 0.1f);
}

}  // namespace
