// The sandbox scene: the keys press the touch buttons, the car drives, the camera follows.

#include <gtest/gtest.h>

#include "content/scenes/register_scenes.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_hooks.hpp"
#include "support/test_world.hpp"

namespace {

// Runs the sandbox scene in a test world from a standing start: key presses go in through the
// world's input, frames advance the simulation, and the outcome is read from the car, the camera
// and the preference store. The steps depend on their order, since the distance driven is measured
// from the position noted once the car has settled.
TEST(SandboxSceneTest, KeysDriveTheCarAndTheCameraFollows) {
    testing_support::TestWorld w;
    content::register_scenes(w.world());
    w->scenes().switch_now("Sandbox");
    // Settling time, so that the distance measured from `start` comes from the key alone.
    w.run_for(1.5);
    auto cars = w->find_all_components<vehicle::VehicleController>();
    ASSERT_EQ(cars.size(), 1u);
    auto& car = *cars.front();
    EXPECT_LT(car.speed(), 0.1f) << "at rest";
    engine::Vec3 start = car.object().transform().position();
    engine::Object* cam = w->find("Main Camera");
    ASSERT_NE(cam, nullptr);

    w->input().set_key(engine::Key::Up, true);
    w.run_for(3.0);
    EXPECT_FLOAT_EQ(car.applied().throttle, 1) << "the key drives the car itself";
    engine::Vec3 moved = car.object().transform().position() - start;
    EXPECT_GT(moved.z, 10.0f);
    EXPECT_GT(w.prefs().get_float(game::keys::CAR_SPEED_CHK), 20.0f);
    // Behind the car and looking at it.
    engine::Vec3 to_car = car.object().transform().position() - cam->transform().position();
    EXPECT_GT(to_car.z, 2.0f);
    EXPECT_LT(to_car.length(), 12.0f);
    // Between unit vectors, a dot product above 0.9 keeps the car within about 26 degrees of the
    // camera's line of sight.
    EXPECT_GT(engine::dot(cam->transform().forward(), to_car.normalized()), 0.9f);

    w->input().set_key(engine::Key::Up, false);
    // Down for one frame and up for the next, so that a frame sees each change.
    w->input().set_key(engine::Key::C, true);
    w.frames(1);
    w->input().set_key(engine::Key::C, false);
    w.frames(1);
    EXPECT_EQ(w.prefs().get_int(game::keys::CAM_VIEW), 1);

    w->scenes().load("Splash");
    w.frames(1);
}

}  // namespace
