// Game controllers through SDL's own events: sticks, triggers and buttons reach the input's pad
// with their dead zones, B is the back key, a controller plugged in while the game runs is opened
// and one pulled out lets go, and the rumble the game asks for is played on the controller.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/drivers/sdl/sdl_event_pump.hpp"
#include "platform/engine/input/input.hpp"

namespace {

using engine::PadAxis;
using engine::PadButton;

// Fixture that feeds controller and keyboard events through SDL's own queue instead of calling the
// pump's handler directly. The helpers only queue events; input_ sees them when pump() drains the
// queue, so each expectation follows a pump() call. GoogleTest builds a new fixture for each test,
// so held buttons and opened pads don't carry over.
class SdlPadEvents : public ::testing::Test {
protected:
    // The game controller subsystem brings up SDL's joystick support too, which the tests that
    // attach a virtual controller need.
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override {
        // The pump goes before SDL_Quit, so its destructor runs while SDL is still up. Left to the
        // fixture's own destructor, it would run after SDL had shut down.
        pump_.reset();
        SDL_Quit();
    }
    void pump() {
        // Ending the previous frame first clears its one-frame edges, so a button_down or key_up
        // seen after pump() comes from the events of this call alone.
        input_.end_frame();
        pump_->pump(input_, {1280, 720}, {1280, 720}, 1.0f / 60);
    }
    // The pad id is an SDL instance id and needs no attached controller behind it: tests that use
    // only queued events pass arbitrary ids such as 3.
    static void axis(SDL_JoystickID pad, SDL_GameControllerAxis a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = value;
        SDL_PushEvent(&e);
    }
    static void button(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // A virtual game controller with every axis and button SDL knows.
    static SDL_VirtualJoystickDesc virtual_controller() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With every axis and button present, the tests can use SDL's controller enum values
        // directly as the virtual joystick's axis and button indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test controller";
        return desc;
    }
    engine::Input input_;
    // Built with the fixture, so before SetUp initialises SDL; held by pointer so that TearDown
    // can destroy it early.
    std::unique_ptr<drivers::sdl::SdlEventPump> pump_ = std::make_unique<drivers::sdl::SdlEventPump>();
};

TEST_F(SdlPadEvents, SticksAndTriggersReadPastTheirDeadZones) {
    struct Case {
        SDL_GameControllerAxis sdl;
        PadAxis axis;
        Sint16 raw;
        float expected;
    };
    // The expected values are computed from the engine's own dead zones, but some rows still
    // depend on their size: 3000 / 32767 is about 0.09 and must fall inside the stick's, 1500 /
    // 32767 is about 0.05 and must fall inside the trigger's.
    const float stick_dead = engine::Gamepad::kStickDeadZone;
    const float trigger_dead = engine::Gamepad::kTriggerDeadZone;
    // Past the dead zone the remaining travel is stretched to the full 0 to 1 range and the sign
    // is kept. With a dead zone of 0.2, for example, a raw 16384 is about 0.5 and reads (0.5 -
    // 0.2) / 0.8 = 0.375. SDL's negative end is one step longer, -32768, yet still counts as -1.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX, 3000, 0},  // inside the dead zone: no push
        {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX, -32768, -1},
        {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX, 16384, (16384 / 32767.0f - stick_dead) / (1 - stick_dead)},
        {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY, -20000, -(20000 / 32767.0f - stick_dead) / (1 - stick_dead)},
        {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX, 32767, 1},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger, 32767, 1},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger, 1500, 0},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger, 8000,
         (8000 / 32767.0f - trigger_dead) / (1 - trigger_dead)},
    };
    for (const Case& c : cases) {
        axis(3, c.sdl, c.raw);
        pump();
        EXPECT_NEAR(input_.pad().axis(c.axis), c.expected, 1e-4f) << "axis " << int(c.sdl) << " at " << c.raw;
    }
}

TEST_F(SdlPadEvents, ButtonsHoldWithOneFrameEdgesAndBIsTheBackKey) {
    button(3, SDL_CONTROLLER_BUTTON_A, true);
    button(3, SDL_CONTROLLER_BUTTON_B, true);
    pump();
    EXPECT_TRUE(input_.pad().button(PadButton::A));
    EXPECT_TRUE(input_.pad().button_down(PadButton::A));
    EXPECT_TRUE(input_.key_down(engine::Key::Back));
    EXPECT_TRUE(input_.pad().used_this_frame());
    // A pump with nothing new queued: the holds stay, the down edges go.
    pump();
    EXPECT_TRUE(input_.pad().button(PadButton::A));
    EXPECT_FALSE(input_.pad().button_down(PadButton::A));
    EXPECT_TRUE(input_.key(engine::Key::Back));
    button(3, SDL_CONTROLLER_BUTTON_A, false);
    button(3, SDL_CONTROLLER_BUTTON_B, false);
    pump();
    EXPECT_FALSE(input_.pad().button(PadButton::A));
    EXPECT_TRUE(input_.pad().button_up(PadButton::A));
    EXPECT_TRUE(input_.key_up(engine::Key::Back));

    // Every button the game reads has its place.
    const std::pair<SDL_GameControllerButton, PadButton> map[] = {
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    };
    for (auto [sdl, pad] : map) {
        button(3, sdl, true);
        pump();
        EXPECT_TRUE(input_.pad().button_down(pad)) << int(sdl);
        // The controller's own Back button is among these, and it must stay a pad button without
        // also holding the back key as B does. B was released above, so a held back key here would
        // come from the button under test.
        EXPECT_FALSE(input_.key(engine::Key::Back)) << int(sdl);
        button(3, sdl, false);
        pump();
        EXPECT_FALSE(input_.pad().button(pad)) << int(sdl);
    }
}

// The back key has two holders here, Escape and B. Letting go of one must neither release the key
// nor raise its up edge; that happens when the second lets go.
TEST_F(SdlPadEvents, EscapeAndBHoldTheBackKeyTogether) {
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&esc);
    button(1, SDL_CONTROLLER_BUTTON_B, true);
    pump();
    button(1, SDL_CONTROLLER_BUTTON_B, false);
    pump();
    // The keyboard still holds it.
    EXPECT_TRUE(input_.key(engine::Key::Back));
    EXPECT_FALSE(input_.key_up(engine::Key::Back));
    esc.type = SDL_KEYUP;
    SDL_PushEvent(&esc);
    pump();
    EXPECT_TRUE(input_.key_up(engine::Key::Back));
}

TEST_F(SdlPadEvents, APadPluggedInWhileRunningIsOpenedAndLetsGoWhenPulledOut) {
    SDL_VirtualJoystickDesc desc = virtual_controller();
    // SDL takes the rumble callback as a plain function pointer, so the lambda can't capture; a
    // static list is reachable without a capture. It outlives the test, hence the clear before
    // use.
    static std::vector<std::pair<Uint16, Uint16>> played;
    played.clear();
    desc.Rumble = [](void*, Uint16 low, Uint16 high) {
        played.emplace_back(low, high);
        return 0;
    };
    pump();
    EXPECT_EQ(pump_->open_pads(), 0u);
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Attaching makes SDL queue a device-added event, and the pump opens the controller when it
    // meets that event.
    pump();
    ASSERT_EQ(pump_->open_pads(), 1u);
    EXPECT_EQ(input_.pad().connected(), 1);

    // SDL finds a joystick by instance id only once it has been opened, so this lookup has to come
    // after the pump above.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // Setting a virtual axis or button only stores the value; this update makes SDL read it and
    // post the matching events.
    SDL_GameControllerUpdate();
    pump();
    EXPECT_NEAR(input_.pad().axis(PadAxis::RightTrigger), 1, 1e-4f);
    EXPECT_TRUE(input_.pad().button(PadButton::A));

    // The game asks for a half-strength shake: the controller plays it.
    input_.pad().rumble(0.5f, 1.0f, 0.2f);
    pump();
    ASSERT_EQ(played.size(), 1u);
    // Half strength is 0.5 * 65535 = 32767.5, so the tolerance allows for either rounding; full
    // strength must be exactly 65535.
    EXPECT_NEAR(played[0].first, 32767, 2);
    EXPECT_EQ(played[0].second, 65535);

    // The trigger and A are still held at this point. Pulling the pad out must itself bring both
    // to rest and give A its up edge.
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(pump_->open_pads(), 0u);
    EXPECT_EQ(input_.pad().connected(), 0);
    EXPECT_FALSE(input_.pad().button(PadButton::A));
    EXPECT_TRUE(input_.pad().button_up(PadButton::A));
    EXPECT_EQ(input_.pad().axis(PadAxis::RightTrigger), 0);
}

// SDL posts no motion for the first value a pad's axis reports (it takes it for where the axis
// rests); the browser's pads report nothing when they open, so their first push arrives only as the
// pad's state. Here SDL's motion events are turned off, which leaves the state alone to carry it.
TEST_F(SdlPadEvents, AStickThatSdlPostsNoMotionForStillReadsFromThePadsState) {
    const SDL_VirtualJoystickDesc desc = virtual_controller();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(pump_->open_pads(), 1u);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    // This setting covers all of SDL, not one pad, so it is turned back on at the end of the test.
    SDL_EventState(SDL_CONTROLLERAXISMOTION, SDL_IGNORE);

    struct Case {
        SDL_GameControllerAxis sdl;
        PadAxis axis;
        Sint16 raw;
        float expected;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX, -32767, -1},  // full left
        {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX, 32767, 1},    // straight over to full right
        {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX, 0, 0},        // let go
        {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY, 32767, 1},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger, 32767, 1},
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(stick, c.sdl, c.raw);
        SDL_GameControllerUpdate();
        pump();
        EXPECT_NEAR(input_.pad().axis(c.axis), c.expected, 1e-4f) << "axis " << int(c.sdl) << " at " << c.raw;
    }
    // A stick held still is use in the frame it moved, not in every frame after.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    SDL_GameControllerUpdate();
    pump();
    EXPECT_TRUE(input_.pad().used_this_frame());
    // The stick hasn't moved since the last pump. It still reads full left, and LeftY and the left
    // trigger are still full from the cases above, but held values alone don't count as use.
    pump();
    EXPECT_NEAR(input_.pad().axis(PadAxis::LeftX), -1, 1e-4f);
    EXPECT_FALSE(input_.pad().used_this_frame());

    SDL_EventState(SDL_CONTROLLERAXISMOTION, SDL_ENABLE);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(input_.pad().axis(PadAxis::LeftX), 0);
}

// X is held by pad 5, which was never opened, so the removal of some other unknown pad must not
// release it.
TEST_F(SdlPadEvents, ARemovedEventForAPadNeverOpenedChangesNothing) {
    button(5, SDL_CONTROLLER_BUTTON_X, true);
    pump();
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // SDL gives this field two meanings: an instance id in a removed event, a device index in an
    // added one.
    gone.cdevice.which = 9;
    SDL_PushEvent(&gone);
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 4;  // no such device
    SDL_PushEvent(&added);
    pump();
    EXPECT_EQ(pump_->open_pads(), 0u);
    EXPECT_TRUE(input_.pad().button(PadButton::X));
}

TEST_F(SdlPadEvents, EnterTabAndArrowsAreKeys) {
    const std::pair<SDL_Scancode, engine::Key> keys[] = {
        {SDL_SCANCODE_RETURN, engine::Key::Enter}, {SDL_SCANCODE_KP_ENTER, engine::Key::Enter},
        {SDL_SCANCODE_TAB, engine::Key::Tab},      {SDL_SCANCODE_SPACE, engine::Key::Space},
        {SDL_SCANCODE_UP, engine::Key::Up},        {SDL_SCANCODE_LEFT, engine::Key::Left}};
    // Each key is released before the next is pressed. Return and keypad Enter share one engine
    // key, so the second would show no fresh down edge if the first were still held.
    for (auto [sc, k] : keys) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
        pump();
        EXPECT_TRUE(input_.key_down(k)) << int(sc);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        pump();
        EXPECT_TRUE(input_.key_up(k)) << int(sc);
    }
}

}  // namespace
