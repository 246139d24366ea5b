// A game controller as a window receives it drives the car: SDL's controller events through the
// event pump and the engine's input reach the car's pedals, steering, handbrake and nitro by the
// pad's own drive source, with no touch panel at all, and let go when the pad is released.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/drivers/sdl/sdl_event_pump.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/vehicle/drive_sources.hpp"
#include "platform/vehicle/gamepad_drive.hpp"
#include "platform/vehicle/vehicle_fixture.hpp"

namespace {

constexpr SDL_JoystickID kPad = 3;

class SdlPadDrive : public testing_support::VehicleFixture {
protected:
    SdlPadDrive() : VehicleFixture({400, 1, 4000}, vehicle::ControllerType::Touch) {}
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = kPad;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = value;
        handle(e);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = kPad;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        handle(e);
    }
    void handle(const SDL_Event& e) {
        drivers::sdl::PumpResult r;
        pump_.handle(e, w->input(), r);
    }
    drivers::sdl::SdlEventPump pump_;
};

TEST_F(SdlPadDrive, StickTriggersAndButtonsDriveTheCarAndLetGo) {
    auto& car = VehicleFixture::car({0, 0.6f, 0});
    car.use_nitro = true;
    w->create_object("Pad").add_component<vehicle::GamepadDrive>();
    w.frames(1);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    w.run_for(2.0);
    EXPECT_FLOAT_EQ(car.applied().throttle, 1);
    EXPECT_GT(car.steer_angle(), 3.0f) << "the stick pushed right turns the front wheels right";
    EXPECT_GT(car.speed(), 15.0f);
    EXPECT_FLOAT_EQ(car.throttle_input, 0) << "the pad is a source of its own, not the car's inputs";
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    w.run_for(1.0);
    EXPECT_LT(car.steer_angle(), -3.0f);
    // X is the nitro, A the handbrake.
    button(SDL_CONTROLLER_BUTTON_X, true);
    w.run_for(0.5);
    EXPECT_TRUE(car.boosting());
    button(SDL_CONTROLLER_BUTTON_X, false);
    button(SDL_CONTROLLER_BUTTON_A, true);
    w.frames(2);
    EXPECT_FLOAT_EQ(car.applied().handbrake, 1);
    EXPECT_FALSE(car.boosting());
    button(SDL_CONTROLLER_BUTTON_A, false);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    w.run_for(1.0);
    EXPECT_FLOAT_EQ(car.applied().throttle, 0);
    EXPECT_FLOAT_EQ(car.applied().handbrake, 0);
    EXPECT_NEAR(car.steer_angle(), 0, 0.5f) << "let go, the wheels come back to centre";
    // The left trigger brakes.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    w.frames(2);
    EXPECT_FLOAT_EQ(car.applied().brake, 1);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
}

}  // namespace
