// The focus worked as a window gets it: SDL's key and controller events go through the event pump
// into the world's input, and the arrow keys, Tab, Enter, the d-pad and A move the focus and press.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/drivers/sdl/sdl_event_pump.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/focus_navigator.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "support/test_world.hpp"

namespace {

namespace layout = engine::layout;

class SdlFocusKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        pump_ = std::make_unique<drivers::sdl::SdlEventPump>();
        engine::Object& canvas = w->create_object("Canvas");
        for (int i = 0; i < 3; ++i) {
            auto& b = layout::widget<engine::Button>(
                w.world(), "B" + std::to_string(i), &canvas,
                layout::at({0.5f, 0.5f}, {-300.0f + 300.0f * static_cast<float>(i), 0}, {200, 90}));
            b.add_on_click([this, i] { last_click = i; });
        }
        nav = &canvas.add_component<engine::FocusNavigator>();
    }
    void TearDown() override {
        pump_.reset();
        SDL_Quit();
    }
    // One window frame: the waiting events into the input, then the world's frame.
    void frame() {
        pump_->pump(w->input(), {1280, 720}, {1280, 720}, 1.0f / 60);
        w.frames(1);
    }
    void key(SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        frame();
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        frame();
    }
    void pad(SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = 2;
        e.cbutton.button = static_cast<Uint8>(b);
        SDL_PushEvent(&e);
        frame();
        e.type = SDL_CONTROLLERBUTTONUP;
        SDL_PushEvent(&e);
        frame();
    }
    std::string focused() const { return nav->focused() ? nav->focused()->object().name() : "none"; }

    testing_support::TestWorld w;
    std::unique_ptr<drivers::sdl::SdlEventPump> pump_;
    engine::FocusNavigator* nav = nullptr;
    int last_click = -1;
};

TEST_F(SdlFocusKeys, KeyEventsMoveAndPressTheFocus) {
    key(SDL_SCANCODE_RIGHT);  // shows the focus
    EXPECT_EQ(focused(), "B0");
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(focused(), "B1");
    key(SDL_SCANCODE_TAB);
    EXPECT_EQ(focused(), "B2");
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(last_click, 2);
    // Shift+Tab: the pump holds Shift while Tab goes down.
    SDL_Event shift{};
    shift.type = SDL_KEYDOWN;
    shift.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    SDL_PushEvent(&shift);
    key(SDL_SCANCODE_TAB);
    EXPECT_EQ(focused(), "B1");
    shift.type = SDL_KEYUP;
    SDL_PushEvent(&shift);
    key(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(last_click, 1);
}

TEST_F(SdlFocusKeys, ControllerEventsMoveAndPressTheFocus) {
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);  // shows the focus
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "B2");
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(last_click, 2);
    // The stick, pushed left past half way, moves once per push.
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 2;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = -30000;
    SDL_PushEvent(&e);
    frame();
    e.caxis.value = 0;
    SDL_PushEvent(&e);
    frame();
    EXPECT_EQ(focused(), "B1");
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(last_click, 1);
}

}  // namespace
