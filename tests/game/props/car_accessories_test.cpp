// The car accessories: spoiler clip rules, shared suspension height, steering wheel model,
// light poles toppled by the smoke holder, camera near clipping.

#include <gtest/gtest.h>

#include "game/props/Camra_NearClipping.hpp"
#include "game/props/Car_Spoiler_Animation.hpp"
#include "game/props/Steering_Rotate.hpp"
#include "game/props/Suspence.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/cylinder_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/animation.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"
#include "support/test_car.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using testing_support::TestWorld;

// Checks each car accessory by building a small scene, attaching one game component and stepping
// the world, then reading the result from the engine parts it drives. Input reaches the components
// in three ways: saved preferences for speed, steering angle and camera view, the static
// Suspence::Susp_Front, and the throttle of a built test car. Googletest makes a new fixture for
// each test, so worlds are separate, but Susp_Front is static and outlives them. A component's
// start may overwrite values set earlier, so some tests run frames before they set one.
class CarAccessoriesTest : public ::testing::Test {
protected:
    TestWorld w;
};

TEST_F(CarAccessoriesTest, SpoilerRisesAbove30LowersBelow5AndNeverCutsAClip) {
    engine::Object& sp = w->create_object("Spoiler");
    auto& anim = sp.add_component<engine::Animation>();
    anim.add_clip("SP_Open", {0.5f, false, {}});
    anim.add_clip("SP_Close", {0.5f, false, {}});
    auto& spoiler = sp.add_component<game::Car_Spoiler_Animation>();
    int opens = 0, closes = 0;
    std::string last;
    // Steps one frame at the given speed and counts a change of the current clip's name, not each
    // frame it plays. An empty name is not counted but is remembered, so the same clip starting
    // after it counts as new.
    auto frame = [&](float speed) {
        w.prefs().set_float(keys::CAR_SPEED_CHK, speed);
        w.frames(1);
        if (anim.current() != last && !anim.current().empty()) (anim.current() == "SP_Open" ? opens : closes)++;
        last = anim.current();
    };
    // One frame per unit of speed, so the first frame above 30 is the one at 31. A single opening
    // shows that 32 to 40 do not start the clip again.
    for (float v = 0; v <= 40; v += 1) frame(v);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(spoiler.Open);
    for (int i = 0; i < 60; ++i) frame(10);
    // The counter runs from the start of the test, so this also shows that the speeds below 5 at
    // the start of the sweep played no closing clip.
    EXPECT_EQ(closes, 0) << "between 5 and 30 it keeps its position";
    for (int i = 0; i < 60; ++i) frame(2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(spoiler.Open);

    // Below 5 while the open clip still plays: lowered on the first frame after it ends.
    for (int i = 0; i < 60; ++i) frame(35);
    ASSERT_EQ(opens, 2);
    frame(40);
    // Restarts the opening clip by hand, so that it is still at its beginning when the speed drops
    // to 2.
    anim.play("SP_Open");
    last = "SP_Open";
    int frames_until_close = 0;
    // The cap of 100 frames makes a spoiler that never lowers fail the test instead of hanging it.
    while (closes == 1 && frames_until_close < 100) {
        frame(2);
        ++frames_until_close;
        if (closes == 1) {
            EXPECT_TRUE(anim.is_playing("SP_Open"));
        }
    }
    EXPECT_EQ(closes, 2);
    // A clip of 0.5 s lasts 30 frames at 60 frames a second; 29 leaves one frame of slack.
    EXPECT_GE(frames_until_close, 29);
}

TEST_F(CarAccessoriesTest, SuspensionHeightIsSharedAndResetAtEachStart) {
    // Set before the components exist, to show that their start puts the shared height back to 0.2
    // whatever was left in it.
    game::Suspence::Susp_Front = 0.5f;
    std::vector<vehicle::WheelCollider*> wheels;
    for (int i = 0; i < 4; ++i) {
        engine::Object& o = w->create_object("Wheel");
        wheels.push_back(&o.add_component<vehicle::WheelCollider>());
        o.add_component<game::Suspence>();
    }
    w.frames(1);
    for (auto* wc : wheels) EXPECT_FLOAT_EQ(wc->suspension_distance(), 0.2f);
    // One write to the static reaches all four wheels on the next frame, since none keeps a height
    // of its own.
    game::Suspence::Susp_Front = 0.15f;
    w.frames(1);
    for (auto* wc : wheels) EXPECT_FLOAT_EQ(wc->suspension_distance(), 0.15f);
}

TEST_F(CarAccessoriesTest, SuspensionDistanceLiftsTheCar) {
    engine::Object& g = w->create_object("Ground");
    g.transform().set_position({0, -0.5f, 0});
    g.add_component<engine::BoxCollider>(engine::Vec3{50, 1, 50});
    auto& car = testing_support::build_test_car(w.world());
    for (vehicle::VehicleWheel* wheel : car.wheels) wheel->object().add_component<game::Suspence>();
    w.run_for(2.0);
    float low = car.object().transform().position().y;
    // This has to follow the first run, because starting the components resets the height to 0.2.
    // The expected lift is then 0.5 - 0.2 = 0.3.
    game::Suspence::Susp_Front = 0.5f;
    w.run_for(2.0);
    EXPECT_NEAR(car.object().transform().position().y - low, 0.3f, 0.03f);
}

TEST_F(CarAccessoriesTest, SteeringWheelModelTurnsByMinusTheAngleKeepingXAndY) {
    engine::Object& o = w->create_object("Steering");
    o.transform().set_euler_angles({20, 30, 0});
    o.add_component<game::Steering_Rotate>();
    w.prefs().set_float(keys::STEER_ANGLE, 20);
    w.frames(1);
    engine::Vec3 e = o.transform().euler_angles();
    EXPECT_NEAR(e.x, 20, 0.01f);
    EXPECT_NEAR(e.y, 30, 0.01f);
    // Angles read back from 0 to 360, so a turn of -20 shows as 340.
    EXPECT_NEAR(e.z, 340, 0.01f);
}

TEST_F(CarAccessoriesTest, HittingALightPoleTopplesIt) {
    engine::Object& g = w->create_object("Ground");
    g.transform().set_position({0, -0.5f, 0});
    g.add_component<engine::BoxCollider>(engine::Vec3{100, 1, 200});
    engine::Object& pole = w->create_object("Pole");
    pole.set_tag("Light_POLE");
    pole.transform().set_position({0, 3, 25});
    pole.add_component<engine::CylinderCollider>(0.15f, 6.0f);
    auto& pole_rb = pole.add_component<engine::Rigidbody>(80.0f);
    pole_rb.set_is_kinematic(true);
    engine::Object& box = w->create_object("Crate");
    box.transform().set_position({-20, 0.5f, 25});
    box.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1});
    auto& car = testing_support::build_test_car(w.world());
    car.object().add_component<game::Wheel_Smoke_Manage>();
    w.frames(1);
    EXPECT_EQ(game::Wheel_Smoke_Manage::instance, car.object().get_component<game::Wheel_Smoke_Manage>());
    // A second without throttle shows that the pole stays fixed until the car reaches it.
    w.run_for(1.0);
    EXPECT_TRUE(pole_rb.is_kinematic());
    car.throttle_input = 0.6f;
    w.run_for(5.0);
    EXPECT_FALSE(pole_rb.is_kinematic());
    // The y of the up vector is the cosine of the tilt: below 0.9 means more than about 26
    // degrees, and below 0.3 more than about 72.
    EXPECT_LT(pole.transform().up().y, 0.9f) << "falling";
    w.run_for(3.0);
    EXPECT_LT(pole.transform().up().y, 0.3f) << "down";
}

TEST_F(CarAccessoriesTest, NearClippingFollowsTheCameraView) {
    engine::Object& o = w->create_object("Main Camera");
    auto& cam = o.add_component<engine::Camera>();
    o.add_component<game::Camra_NearClipping>();
    // View 4 comes first and last, so the near plane is seen both to leave 0.05 and to return to
    // it; the other views tried all give 0.3.
    for (auto [view, near] : {std::pair{4, 0.05f}, {3, 0.3f}, {5, 0.3f}, {0, 0.3f}, {4, 0.05f}}) {
        w.prefs().set_int(keys::CAM_VIEW, view);
        w.frames(1);
        EXPECT_FLOAT_EQ(cam.near_clip_plane, near) << view;
    }
}

}  // namespace
