// The follow camera: in a slide it looks along the travel rather than down the nose, and it
// follows the car's height with a lag; when what it looks at goes away, a destroyed car leaves it
// holding still in any view until it is given another car, and a destroyed marker is passed over
// like a missing one.

#include "platform/vehicle/vehicle_camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/vehicle/camera_marker.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "vehicle_fixture.hpp"

namespace {

using engine::Vec3;

class VehicleCameraTest : public testing_support::VehicleFixture {
protected:
    VehicleCameraTest() : VehicleFixture({200, 1, 200}) {}

    vehicle::VehicleController& car(Vec3 at = {0, 0.3f, 0}) { return VehicleFixture::car(at); }
    vehicle::VehicleCamera& camera(vehicle::VehicleController& followed, int mode) {
        engine::Object& o = w->create_object("Main Camera");
        o.add_component<engine::Camera>();
        auto& vc = o.add_component<vehicle::VehicleCamera>();
        vc.camera_mode = mode;
        vc.player_car = &followed;
        w.frames(1);
        return vc;
    }
};

TEST_F(VehicleCameraTest, DestroyedCarLeavesTheCameraStillInEveryViewUntilANewCar) {
    // The follow view, three marker views on the car, and the roadside view.
    for (int mode : {0, 1, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        engine::Object& roadside = w->create_object("Roadside Camera");
        roadside.add_component<vehicle::CameraMarker>(vehicle::CameraMarker::Kind::Roadside);
        auto& c = car();
        auto& vc = camera(c, mode);
        w.run_for(0.5);
        ASSERT_EQ(vc.camera_mode, mode);
        w->destroy(c.object());
        w.frames(1);
        EXPECT_FALSE(vc.player_car);
        EXPECT_TRUE(vc.player_car.expired());
        const Vec3 held = vc.object().transform().position();
        w.frames(3);
        EXPECT_EQ(vc.camera_mode, mode) << "no car: no view change either";
        EXPECT_EQ(vc.object().transform().position(), held);

        // Given another car far away, the camera goes to it.
        auto& next = car({0, 0.3f, -60});
        vc.player_car = &next;
        w.run_for(2.0);
        const Vec3 to_car = next.object().transform().position() - vc.object().transform().position();
        EXPECT_LT(to_car.length(), 45.0f);
        w->destroy(next.object());
        w->destroy(vc.object());
        w->destroy(roadside);
        w.frames(1);
    }
}

TEST_F(VehicleCameraTest, DestroyedMarkersArePassedOverWhenTheViewChanges) {
    auto& c = car();
    auto& vc = camera(c, 0);
    // Destroyed in the same frame as the change: the marker is still there until the frame ends,
    // but no view may sit at it.
    w->destroy(*w->find("Hood Camera"));
    vc.change_camera();
    w.frames(1);
    EXPECT_EQ(vc.camera_mode, 3) << "hood missing: passes over it and the wheel view";
    w.frames(1);
    EXPECT_EQ(vc.object().transform().position(), w->find("Top Camera")->transform().position());

    // The roadside view without its marker wraps round to the follow view.
    engine::Object& roadside = w->create_object("Roadside Camera");
    roadside.add_component<vehicle::CameraMarker>(vehicle::CameraMarker::Kind::Roadside);
    vc.camera_mode = 4;
    vc.change_camera();
    w.frames(1);
    ASSERT_EQ(vc.camera_mode, 5);
    w->destroy(roadside);
    w.frames(2);
    EXPECT_EQ(vc.camera_mode, 0);

    // A marker destroyed while its view is on: the camera moves on rather than reading it (past
    // the front view with it, then past the roadside view that has no marker either).
    vc.camera_mode = 3;
    w.frames(1);
    w->destroy(*w->find("Top Camera"));
    w.frames(2);
    EXPECT_EQ(vc.camera_mode, 0);
}

// Degrees between two flat directions.
float flat_angle(Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    float c = engine::dot(a.normalized(), b.normalized());
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * engine::kRadToDeg;
}

TEST_F(VehicleCameraTest, InASlideTheFollowViewLooksAlongTheTravelNotTheNose) {
    settings().behavior = vehicle::Behavior::Drift;
    auto& c = car({0, 0.3f, -80});
    auto& vc = camera(c, 0);
    c.throttle_input = 1;
    while (c.speed() < 60 && w->time().time() < 20) w.frames(1);
    c.throttle_input = 0.5f;
    c.steer_input = 0.7f;
    c.handbrake_input = 1;
    w.run_for(0.6);
    c.handbrake_input = 0;
    c.steer_input = -0.3f;
    int sideways = 0;
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        const Vec3 heading = c.object().transform().forward();
        const Vec3 travel = c.body()->velocity();
        if (flat_angle(heading, travel) < 15) continue;
        ++sideways;
        const Vec3 view = c.object().transform().position() - vc.object().transform().position();
        EXPECT_LT(flat_angle(view, travel), flat_angle(view, heading)) << "frame " << i;
    }
    EXPECT_GT(sideways, 10) << "the car never slid";
}

TEST_F(VehicleCameraTest, TheFollowViewRisesAfterTheCarWithALag) {
    auto& c = car();
    auto& vc = camera(c, 0);
    w.run_for(2.0);
    const float rest = vc.object().transform().position().y;
    // Lifted three metres at once, as over a crest.
    c.body()->set_is_kinematic(true);
    c.object().transform().set_position(c.object().transform().position() + Vec3{0, 3, 0});
    w.frames(1);
    const float first = vc.object().transform().position().y - rest;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.5f) << "damped, not locked to the car";
    w.run_for(3.0);
    EXPECT_NEAR(vc.object().transform().position().y - rest, 3.0f, 0.2f);
}

// The wheel and front views show the road the car is about to take: the point on the road 20 m
// ahead of the car is well inside the view (within 20 degrees of its centre, the view's half height
// is 30), whichever way the car faces, and the view looks the way the car goes, not back at it.
TEST_F(VehicleCameraTest, TheWheelAndFrontViewsShowTheRoadAhead) {
    for (int mode : {2, 4})
        for (float heading : {0.0f, 90.0f, -135.0f}) {
            SCOPED_TRACE(mode);
            SCOPED_TRACE(heading);
            auto& c = car({0, 0.3f, 0});
            c.object().transform().set_euler_angles({0, heading, 0});
            auto& vc = camera(c, mode);
            w.run_for(0.5);
            ASSERT_EQ(vc.camera_mode, mode);
            const engine::Transform& view = vc.object().transform();
            const engine::Transform& body = c.object().transform();
            const Vec3 ahead = body.position() + body.forward() * 20.0f - Vec3{0, 0.3f, 0};
            const Vec3 to_ahead = (ahead - view.position()).normalized();
            EXPECT_GT(engine::dot(view.forward(), to_ahead), std::cos(20.0f * engine::kDegToRad));
            EXPECT_GT(engine::dot(view.forward(), body.forward()), 0.9f) << "looks the way the car goes";
            w->destroy(vc.object());
            w->destroy(c.object());
            w.frames(1);
        }
}

}  // namespace
