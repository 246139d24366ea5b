// SDL's events become the game's keys, touches (mouse and fingers), tilt and app events.

#include "platform/drivers/sdl/sdl_event_pump.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/input/input.hpp"

namespace {

// Feeds hand-made SDL events through SDL's own queue and checks the input state they leave behind.
// The helpers build an event, push queues it, and pump drains the queue into input_ for one 60th
// of a second, with a 640 by 360 window over a 1280 by 720 drawable. State stays in input_ and
// pump_ from one pump to the next, so tests call end_frame to drop what belonged to the last
// frame.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
    drivers::sdl::PumpResult pump() { return pump_.pump(input_, {640, 360}, {1280, 720}, 1.0f / 60); }
    // SDL_PushEvent copies the event into the queue, so the parameter need not outlive the call.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event key(Uint32 type, SDL_Scancode sc) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        return e;
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL_Event is a union, and a motion event is read through its motion member, so the
        // position is written there as well.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        }
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    engine::Input input_;
    drivers::sdl::SdlEventPump pump_;
};

TEST_F(SdlEventPumpTest, TheMouseIsTouchZeroInDrawablePixels) {
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    pump();
    ASSERT_EQ(input_.touches().size(), 1u);
    EXPECT_EQ(input_.touches()[0].id, 0);
    // The window is half the drawable's size (a high-density screen).
    EXPECT_EQ(input_.touches()[0].position, (engine::Vec2{200, 100}));
    input_.end_frame();
    push(mouse(SDL_MOUSEMOTION, 110, 60));
    push(mouse(SDL_MOUSEBUTTONUP, 110, 60));
    pump();
    // The press went with the earlier end_frame; what is left is the motion, then the release at
    // 110 * 2, 60 * 2.
    ASSERT_EQ(input_.pointer_events().size(), 2u);
    EXPECT_EQ(input_.pointer_events()[1].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(input_.pointer_events()[1].position, (engine::Vec2{220, 120}));
}

TEST_F(SdlEventPumpTest, EachFingerIsItsOwnTouchSoTwoCanBeHeldAtOnce) {
    push(finger(SDL_FINGERDOWN, 9001, 0.1f, 0.9f));
    push(finger(SDL_FINGERDOWN, 42, 0.9f, 0.9f));
    pump();
    ASSERT_EQ(input_.touches().size(), 2u);
    // Finger numbers start at 1 because 0 is the mouse; SDL's own ids, 9001 and 42, do not show
    // through.
    EXPECT_EQ(input_.touches()[0].id, 1);
    EXPECT_EQ(input_.touches()[1].id, 2);
    // Finger positions are fractions of the window, so 0.9 of the 1280 drawable pixels is 1152.
    EXPECT_NEAR(input_.touches()[1].position.x, 1152, 1e-3f);
    input_.end_frame();
    push(finger(SDL_FINGERUP, 9001, 0.1f, 0.9f));
    pump();
    input_.end_frame();
    ASSERT_EQ(input_.touches().size(), 1u);
    EXPECT_EQ(input_.touches()[0].id, 2);
    // A new finger takes the free number again.
    push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    pump();
    EXPECT_EQ(input_.touches().back().id, 1);
}

TEST_F(SdlEventPumpTest, KeysTheBackKeyFullscreenAndQuit) {
    push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    auto r = pump();
    EXPECT_TRUE(input_.key_down(engine::Key::Back));
    EXPECT_TRUE(input_.key(engine::Key::W));
    EXPECT_FALSE(r.quit);
    input_.end_frame();
    push(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    pump();
    EXPECT_TRUE(input_.key(engine::Key::Back));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    EXPECT_TRUE(pump().toggle_fullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_TRUE(pump().quit);
}

TEST_F(SdlEventPumpTest, HoldingAnArrowKeyTiltsTheDevice) {
    push(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    // The press arrives in the first pump alone; the later ones must keep treating the key as held
    // through one full second.
    for (int i = 0; i < 60; ++i) pump();
    EXPECT_NEAR(input_.acceleration().x, engine::TiltSource::kKeyTilt, 1e-4f);
    push(key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    for (int i = 0; i < 60; ++i) pump();
    EXPECT_NEAR(input_.acceleration().x, 0, 1e-4f);
}

}  // namespace
