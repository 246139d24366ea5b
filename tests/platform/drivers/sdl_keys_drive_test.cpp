// Keys as a window receives them drive the car: SDL's key events through the event pump and the
// engine's input reach the car's pedals and steering by the keyboard's drive source, with no touch
// panel at all.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/drivers/sdl/sdl_event_pump.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/vehicle_fixture.hpp"

namespace {

class SdlKeysDrive : public testing_support::VehicleFixture {
protected:
    SdlKeysDrive() : VehicleFixture({400, 1, 4000}, vehicle::ControllerType::Touch) {}
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
    void key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        drivers::sdl::PumpResult r;
        pump_.handle(e, w->input(), r);
    }
    drivers::sdl::SdlEventPump pump_;
};

TEST_F(SdlKeysDrive, ArrowKeyEventsDriveAndSteerTheCarAndLetGo) {
    auto& car = VehicleFixture::car({0, 0.6f, 0});
    w->create_object("Keys").add_component<vehicle::DesktopDriveKeys>();
    w.frames(1);
    key(SDL_SCANCODE_UP, true);
    key(SDL_SCANCODE_RIGHT, true);
    w.run_for(2.0);
    EXPECT_FLOAT_EQ(car.applied().throttle, 1);
    EXPECT_GT(car.steer_angle(), 3.0f) << "the right arrow turns the front wheels right";
    EXPECT_GT(car.speed(), 15.0f);
    key(SDL_SCANCODE_RIGHT, false);
    key(SDL_SCANCODE_LEFT, true);
    w.run_for(1.0);
    EXPECT_LT(car.steer_angle(), -3.0f);
    key(SDL_SCANCODE_LEFT, false);
    key(SDL_SCANCODE_UP, false);
    w.run_for(1.0);
    EXPECT_FLOAT_EQ(car.applied().throttle, 0);
    EXPECT_NEAR(car.steer_angle(), 0, 0.5f) << "let go, the wheels come back to centre";
    // WASD does the same.
    key(SDL_SCANCODE_S, true);
    w.run_for(0.5);
    EXPECT_FLOAT_EQ(car.applied().brake, 1);
    key(SDL_SCANCODE_S, false);
}

}  // namespace
