// Building the level's HUD, touch panel and screens, in the menu's look.
#include "content/scenes/level_screens.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/menu/menu_focus.hpp"
#include "content/menu/menu_widgets.hpp"
#include "content/pictures/picture_book.hpp"
#include "content/scenes/banner_clearance.hpp"
#include "game/ads/RewardedVideoGate.hpp"
#include "game/front_end/Button_Press_Scale.hpp"
#include "game/front_end/DimWhenLocked.hpp"
#include "game/front_end/Scale_Animation.hpp"
#include "game/level/Checkpoint_Guide.hpp"
#include "game/level/DashboardButton.hpp"
#include "game/level/DriftCoin_Plus.hpp"
#include "game/level/Ghost_Car.hpp"
#include "game/level/LevelKeys.hpp"
#include "game/level/Level_Clock.hpp"
#include "game/level/Level_Run.hpp"
#include "game/level/Level_Messages.hpp"
#include "game/level/MobileButtons.hpp"
#include "game/level/PlayArea.hpp"
#include "game/level/Speed_Gauge.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/gamepad_drive.hpp"
#include "platform/vehicle/steering_wheel_widget.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
using engine::layout::at;
using engine::layout::fill;
using engine::layout::widget;
using game::LevelKeys;
using game::RewardedVideoGate;

// A handler that calls `method` on `target`, and does nothing once the target is gone.
template <class T>
std::function<void()> call(const engine::Ref<T>& target, void (T::*method)()) {
    return [target, method] {
        if (T* t = target.get()) (t->*method)();
    };
}

constexpr engine::Color kPlate{0.05f, 0.07f, 0.12f, 0.72f};

// Hides the touch panel while the pause shows the banner over the bottom of the screen. The other
// screens leave it under their dimmed backdrop (which takes the touches), so the gear a continue
// puts back into first is there to find.
class TouchPanelOverScreens : public engine::Component {
public:
    engine::Ref<Object> touch_panel;
    engine::Ref<Object> pause_panel;
    // The speedometer at the bottom edge goes with it.
    engine::Ref<Object> speed_plate;
    void update() override {
        const bool paused = pause_panel && pause_panel->active_self();
        if (touch_panel && touch_panel->active_self() == paused) touch_panel->set_active(!paused);
        if (speed_plate && speed_plate->active_self() == paused) speed_plate->set_active(!paused);
    }
};

// A car lost over the water or the drop keeps falling, and a car that still moves cannot be put
// back: while the failed screen is up the player's car is held where it is, so a continue finds
// it still and takes it to the last checkpoint.
class HoldCarWhileFailed : public engine::Component {
public:
    engine::Ref<game::PlayArea> play;
    void update() override {
        vehicle::VehicleController* car = play ? play->player_car() : nullptr;
        engine::Rigidbody* body = car ? car->body() : nullptr;
        if (!body || !play->LVL_Failed_Can || !play->LVL_Failed_Can->active_self()) return;
        if (body->is_kinematic()) return;
        body->set_velocity({});
        body->set_angular_velocity({});
        body->set_is_kinematic(true);
    }
};

class Builder {
public:
    explicit Builder(World& world) : w_(world), book_(PictureBook::get()) {}

    engine::Text& label(Object& parent, const char* name, engine::UiRect rect, std::string text, float size,
                        engine::Color color = kMenuWhite, bool bold = true) {
        auto& t = widget<engine::Text>(w_, name, &parent, rect, std::move(text), size);
        t.set_color(color);
        t.set_bold(bold);
        t.set_receives_touches(false);
        return t;
    }

    engine::Image& picture(Object& parent, const char* name, engine::UiRect rect, const engine::TexturePtr& p) {
        auto& i = widget<engine::Image>(w_, name, &parent, rect);
        i.set_picture(p);
        i.set_receives_touches(false);
        return i;
    }

    // A dark rounded plate behind HUD figures, readable on any sky.
    Object& plate(Object& parent, const char* name, engine::UiRect rect) {
        auto& p = widget<engine::Image>(w_, name, &parent, rect);
        p.set_picture(book_.bar_panel);
        p.set_color(kPlate);
        p.set_receives_touches(false);
        return p.object();
    }

    // A button with a face, an optional caption, the squash of the menu's buttons and a handler.
    engine::Button& button(Object& parent, const char* name, engine::UiRect rect, const engine::TexturePtr& face,
                           std::string caption, std::function<void()> on_click, float font = 30) {
        auto& b = widget<engine::Button>(w_, name, &parent, rect);
        Object& o = b.object();
        if (face) picture(o, "Face", fill(), face);
        if (!caption.empty()) label(o, "Caption", fill(), std::move(caption), font);
        auto& squash = o.add_component<game::Button_Press_Scale>();
        b.add_on_press_down([&squash] { squash.Press_Down(); });
        b.add_on_press_up([&squash] { squash.Press_UP(); });
        if (on_click) b.add_on_click(std::move(on_click));
        return b;
    }

    engine::Button& round(Object& parent, const char* name, engine::UiRect rect, Icon icon,
                          std::function<void()> on_click) {
        return button(parent, name, rect, book_.icon(icon), "", std::move(on_click));
    }

    // A round button's name on a small plate across its lower rim, so every button says what it does.
    void caption(engine::Button& button, const char* text) {
        const bool long_name = std::string(text).size() > 7;
        Object& tag = plate(button.object(), "Name_Plate", at({0.5f, 0}, {0, 8}, {100, 26}));
        label(tag, "Name", fill(), text, long_name ? 15.0f : 17.0f);
    }

    // A see-through pedal or arrow held by a finger or a key.
    vehicle::TouchButton& pedal(Object& parent, const char* name, engine::UiRect rect, const char* caption,
                                ButtonColor color, float font = 30) {
        auto& img = widget<engine::Image>(w_, name, &parent, rect);
        img.set_picture(book_.round_button(color));
        img.set_color({1, 1, 1, 0.75f});
        label(img.object(), "Caption", fill(), caption, font);
        img.object().add_component<engine::Button>().set_rect(rect);
        return img.object().add_component<vehicle::TouchButton>();
    }

    // A full-screen screen that dims the level, its content above the banner's strip, and a framed
    // box with a title in the middle.
    Object& screen(Object& canvas, const char* name, const char* title, Vec2 box_size, Object** box_out,
                   Vec2 anchor = {0.5f, 0.5f}, Vec2 offset = {}, float dim = 0.55f) {
        auto& p = widget<engine::Panel>(w_, name, &canvas, fill());
        p.set_color({0, 0, 0, dim});
        Object& area = above_banner(w_, p.object());
        auto& box = widget<engine::Image>(w_, "Frame", &area, at(anchor, offset, box_size));
        box.set_picture(book_.dialog_panel);
        label(box.object(), "Title", at({0.5f, 1}, {0, -50}, {box_size.x - 60, 64}), title, 46, kMenuGold);
        *box_out = &box.object();
        p.object().set_active(false);
        return p.object();
    }

    World& w_;
    const PictureBook& book_;
};

engine::UiRect top_left(Vec2 offset, Vec2 size) {
    return at({0, 1}, offset, size);
}
engine::UiRect top_right(Vec2 offset, Vec2 size) {
    return at({1, 1}, offset, size);
}
engine::UiRect bottom_left(Vec2 offset, Vec2 size) {
    return at({0, 0}, offset, size);
}
engine::UiRect bottom_right(Vec2 offset, Vec2 size) {
    return at({1, 0}, offset, size);
}

constexpr Vec2 kSmall{88, 88};
constexpr Vec2 kPedal{130, 130};

// Level, time and coins along the top, with the drift panel under the time.
void build_hud(Builder& b, Object& hud, game::PlayArea& play, game::DriftCoin_Plus& drift) {
    Object& level = b.plate(hud, "Level_Plate", top_left({412, -50}, {190, 64}));
    play.LVL_NO_TXT = &b.label(level, "LVL_NO_TXT", fill(), "LEVEL 1", 34, kMenuGold);

    Object& time = b.plate(hud, "Time_Plate", at({0.5f, 1}, {0, -54}, {230, 84}));
    b.label(time, "Time_Caption", at({0.5f, 1}, {0, -14}, {200, 24}), "TIME", 20, {0.75f, 0.8f, 0.9f, 1});
    play.Time_TXT = &b.label(time, "Time_TXT", at({0.5f, 0}, {0, 30}, {220, 56}), "0:00", 50);

    Object& coins = b.plate(hud, "Coin_Plate", top_right({-150, -50}, {230, 64}));
    b.picture(coins, "Coin", at({0, 0.5f}, {36, 0}, {52, 52}), b.book_.icon(Icon::Coin));
    auto& tally = b.label(coins, "LVLCoin_TXT", at({0, 0.5f}, {140, 0}, {150, 60}), "0", 38, kMenuGold);
    play.LVLCoin_TXT = &tally;
    drift.Coin_TXT = &tally;

    // The way to the next checkpoint, under the time.
    Object& guide = b.plate(hud, "Guide_Plate", at({0.5f, 1}, {0, -118}, {360, 40}));
    auto& guide_comp = hud.add_component<game::Checkpoint_Guide>();
    guide_comp.playArea = &play;
    guide_comp.Arrow_TXT = &b.label(guide, "Guide_Arrow", at({0, 0.5f}, {26, 0}, {40, 40}), "", 30, kMenuGold);
    guide_comp.Guide_TXT = &b.label(guide, "Guide_TXT", at({0.5f, 0.5f}, {18, 0}, {310, 36}), "", 22);

    // Speed and gear at the bottom, between the steering and the pedals.
    Object& gauge = b.plate(hud, "Speed_Plate", at({0.5f, 0}, {-60, 62}, {230, 92}));
    auto& speed = hud.add_component<game::Speed_Gauge>();
    speed.playArea = &play;
    Object& gear_box = b.plate(gauge, "Gear_Plate", at({0, 0.5f}, {42, 0}, {64, 72}));
    speed.Gear_TXT = &b.label(gear_box, "Gear_TXT", fill(), "1", 46, kMenuGold);
    speed.Speed_TXT = &b.label(gauge, "Speed_TXT", at({0.5f, 0.5f}, {40, 10}, {140, 60}), "0", 52);
    b.label(gauge, "Speed_Unit", at({0.5f, 0}, {40, 14}, {140, 22}), "km/h", 19, {0.75f, 0.8f, 0.9f, 1});

    // Short messages across the middle, above the car.
    auto& messages = hud.add_component<game::Level_Messages>();
    messages.playArea = &play;
    Object& message = b.plate(hud, "Message_Plate", at({0.5f, 0.5f}, {0, 150}, {620, 76}));
    messages.Message_Obj = &message;
    messages.Message_TXT = &b.label(message, "Message_TXT", fill(), "", 40, kMenuGold);

    Object& panel = b.plate(hud, "Drift_Obj", at({0.5f, 1}, {0, -180}, {250, 70}));
    b.label(panel, "Drift_Caption", at({0, 0.5f}, {70, 0}, {120, 40}), "DRIFT", 28, {0.75f, 0.9f, 1, 1});
    drift.DriftCoin_TXT = &b.label(panel, "DriftCoin_TXT", at({1, 0.5f}, {-64, 0}, {120, 60}), "+0", 44, kMenuGold);
    drift.Drift_Obj = &panel;
    panel.set_active(false);
}

// Pedals, arrows, wheel, handbrake, nitro and gear at the bottom; the panel's buttons down the
// sides, clear of the wheel and the pedals on a 16:9 window and taller.
void build_touch_panel(Builder& b, World& w, Object& touch, game::PlayArea& play, game::MobileButtons& mb,
                       LevelKeys& keys) {
    mb.gasButton = &b.pedal(touch, "Gas", bottom_right({-90, 110}, kPedal), "GAS", ButtonColor::Green);
    mb.brakeButton = &b.pedal(touch, "Brake", bottom_right({-240, 90}, kPedal), "BRAKE", ButtonColor::Red, 26);
    mb.leftButton = &b.pedal(touch, "Left", bottom_left({90, 100}, kPedal), "\u25C0", ButtonColor::Grey, 40);
    mb.rightButton = &b.pedal(touch, "Right", bottom_left({240, 100}, kPedal), "\u25B6", ButtonColor::Grey, 40);
    mb.handbrakeButton =
        &b.pedal(touch, "Handbrake", bottom_right({-90, 260}, kPedal), "HAND", ButtonColor::Orange, 26);
    auto& nitro = b.pedal(touch, "Nitro", bottom_right({-240, 240}, kPedal), "", ButtonColor::Blue);
    b.picture(nitro.object(), "Nitro_Icon", at({0.5f, 0.5f}, {}, {84, 84}), b.book_.icon(Icon::Nitro));
    mb.NOSButton = &nitro;
    play.Nitro_BT = nitro.object().get_component<engine::Button>();

    const engine::UiRect wheel_rect = bottom_left({170, 170}, {250, 250});
    auto& wheel_img = widget<engine::Image>(w, "SteeringWheel", &touch, wheel_rect);
    wheel_img.set_picture(b.book_.icon(Icon::Wheel));
    wheel_img.set_color({1, 1, 1, 0.85f});
    wheel_img.object().add_component<engine::Button>().set_rect(wheel_rect);
    mb.steeringWheel = &wheel_img.object().add_component<vehicle::SteeringWheelWidget>();
    wheel_img.object().set_active(false);

    // The gear toggle: forward and reverse, so a car put back facing a wall can back out.
    const engine::UiRect gear_rect = bottom_right({-385, 90}, {96, 130});
    auto& gear_face = widget<engine::Image>(w, "Gear", &touch, gear_rect);
    gear_face.set_picture(b.book_.button(ButtonColor::Grey));
    gear_face.object().add_component<engine::Button>().set_rect(gear_rect);
    auto& gear = gear_face.object().add_component<game::DashboardButton>(vehicle::DashboardButton::Kind::Gear);
    const char* const marks[] = {"D", "R"};
    for (int i = 0; i < 2; ++i) {
        auto& lit =
            b.label(gear_face.object(), i == 0 ? "Gear_Forward" : "Gear_Reverse", at({0.5f, 0.5f}, {}, {80, 60}),
                    marks[i], 48, i == 0 ? engine::Color{0.4f, 1, 0.45f, 1} : engine::Color{1, 0.45f, 0.4f, 1});
        gear.GRAR_BTN[static_cast<std::size_t>(i)] = &lit.object();
    }
    mb.gearButton = &gear_face.object();

    // Left side: recovery and the horn; right side: view, control mode, behaviour and repair.
    b.label(nitro.object(), "Caption", at({0.5f, 0}, {0, 22}, {120, 26}), "NITRO", 20);
    auto& reset = b.round(touch, "BT_Reset", top_left({64, -170}, kSmall), Icon::Checkpoint,
                          call(engine::Ref<game::PlayArea>(play), &game::PlayArea::RESET_CAR));
    b.caption(reset, "RESET");
    Object& badge = b.plate(reset.object(), "Reset_Badge", at({1, 1}, {-6, -6}, {40, 40}));
    play.CarReset_TXT = &b.label(badge, "CarReset_TXT", fill(), "3", 28, kMenuGold);
    auto& lift = b.round(touch, "BT_Reset_Free", top_left({64, -270}, kSmall), Icon::Lift,
                         call(engine::Ref<game::PlayArea>(play), &game::PlayArea::RESET_CAR_FREE));
    auto& horn = b.round(touch, "BT_Horn", top_left({64, -370}, kSmall), Icon::Horn, nullptr);
    b.caption(lift, "UPRIGHT");
    b.caption(horn, "HORN");
    horn.add_on_press_down(call(engine::Ref<game::PlayArea>(play), &game::PlayArea::BT_CarHorn_Down));
    horn.add_on_press_up(call(engine::Ref<game::PlayArea>(play), &game::PlayArea::BT_CarHorn_UP));

    const Icon susp[] = {Icon::SuspUp, Icon::SuspDown, Icon::SuspMiddle};
    const char* const susp_names[] = {"BT_Susp_Up", "BT_Susp_Down", "BT_Susp_Middle"};
    const char* const susp_captions[] = {"SUSP HIGH", "SUSP LOW", "SUSP MID"};
    // Up on top, middle, down at the bottom, as they look.
    const float susp_y[] = {-170, -350, -260};
    void (game::PlayArea::*const susp_handlers[])() = {&game::PlayArea::BT_Susp_Up, &game::PlayArea::BT_Susp_Down,
                                                       &game::PlayArea::BT_Susp_Middle};
    play.Suspencen_BT.clear();
    for (int i = 0; i < 3; ++i) {
        auto& s = b.round(touch, susp_names[i], top_left({164, susp_y[i]}, {76, 76}), susp[i],
                          call(engine::Ref<game::PlayArea>(play), susp_handlers[i]));
        b.caption(s, susp_captions[i]);
        play.Suspencen_BT.push_back(&s);
    }
    // Every level starts the wheels at a travel of 0.2 (the suspension component's own value, which
    // none of the three buttons sets), so none is shown as chosen and each takes its first press.

    auto& camera = b.round(touch, "BT_Camera", top_right({-64, -140}, kSmall), Icon::Camera,
                           call(engine::Ref<game::MobileButtons>(mb), &game::MobileButtons::ChangeCamera));
    auto& mode = b.button(touch, "BT_Control", top_right({-64, -240}, kSmall), nullptr, "",
                          call(engine::Ref<game::MobileButtons>(mb), &game::MobileButtons::Controll_Click));
    auto& mode_icon = widget<engine::Image>(w, "Control_BT", &mode.object(), fill());
    mode_icon.set_receives_touches(false);
    mb.Control_BT = &mode_icon;
    mb.Control_IMG = {b.book_.icon(Icon::Arrows), b.book_.icon(Icon::Tilt), b.book_.icon(Icon::Wheel)};
    mode_icon.set_picture(mb.Control_IMG[0]);
    auto& behaviour = b.button(touch, "BT_Mode_Change", top_right({-64, -340}, kSmall), nullptr, "",
                               call(engine::Ref<game::PlayArea>(play), &game::PlayArea::BT_Mode_Change));
    auto& behaviour_icon = b.w_.create_object("Mode_Type", &behaviour.object()).add_component<engine::RawImage>();
    behaviour_icon.set_rect(fill());
    behaviour_icon.set_receives_touches(false);
    play.Mode_Type = &behaviour_icon;
    play.Mode_Img = {b.book_.icon(Icon::Simulator), b.book_.icon(Icon::Drift)};
    behaviour_icon.set_texture(play.Mode_Img[0]);
    auto& repair = b.round(touch, "BT_Repair", top_right({-164, -140}, kSmall), Icon::Repair,
                           call(engine::Ref<game::MobileButtons>(mb), &game::MobileButtons::Repair_Click));
    b.caption(repair, "REPAIR");
    b.caption(camera, "VIEW");
    b.caption(mode, "STEERING");
    b.caption(behaviour, "HANDLING");

    auto& drive = touch.add_component<vehicle::DesktopDriveKeys>();
    // Nitro boosts only a car that has it; the level keys also hold its button while it is on offer.
    drive.camera_button = &camera;
    keys.drive_keys = &drive;
    keys.camera = &camera;
    keys.nitro = mb.NOSButton;
    keys.nitro_button = play.Nitro_BT;
    keys.reset = &reset;
    keys.free_reset = &lift;
    keys.horn = &horn;
    keys.behaviour = &behaviour;
}

// The restart and home buttons along a screen's bottom edge.
void restart_and_home(Builder& b, Object& box, const engine::Ref<game::PlayArea>& p, const char* restart,
                      const char* home) {
    b.button(box, restart, at({0.28f, 0}, {0, 72}, {230, 80}), b.book_.button(ButtonColor::Orange), "RESTART",
             call(p, &game::PlayArea::BT_Restart));
    b.button(box, home, at({0.72f, 0}, {0, 72}, {230, 80}), b.book_.button(ButtonColor::Red), "HOME",
             call(p, &game::PlayArea::BT_Home));
}

// A press that asks `gate` for a video and runs the controller's `handler` once it has paid.
std::function<void()> after_video(const engine::Ref<RewardedVideoGate>& gate, const engine::Ref<game::PlayArea>& p,
                                  void (game::PlayArea::*handler)()) {
    return [gate, p, handler] {
        if (gate)
            gate->ask([p, handler] {
                if (p) ((*p).*handler)();
            });
    };
}

void build_pause(Builder& b, Object& canvas, game::PlayArea& play, LevelKeys& keys) {
    Object* box = nullptr;
    // Beside the car, not over it: the paused view keeps the car in sight, lightly dimmed.
    Object& pause = b.screen(canvas, "Pause_Can", "PAUSED", {500, 420}, &box, {0, 0.5f}, {274, 0}, 0.3f);
    const engine::Ref<game::PlayArea> p(play);
    keys.resume = &b.button(*box, "BT_Resume", at({0.5f, 0.5f}, {0, 20}, {300, 90}), b.book_.button(ButtonColor::Green),
                            "RESUME", call(p, &game::PlayArea::BT_Resume), 38);
    b.button(*box, "BT_Restart", at({0.28f, 0}, {0, 72}, {200, 80}), b.book_.button(ButtonColor::Orange), "RESTART",
             call(p, &game::PlayArea::BT_Restart));
    b.button(*box, "BT_Home", at({0.72f, 0}, {0, 72}, {200, 80}), b.book_.button(ButtonColor::Red), "HOME",
             call(p, &game::PlayArea::BT_Home));
    play.Pause_Can = &pause;
    keys.pause_panel = &pause;
}

// A row of the level-complete box: its caption on the left, its figure on the right.
engine::Text& figure_row(Builder& b, Object& box, const char* name, const char* caption, float y, bool coin) {
    b.label(box, (std::string(name) + "_Caption").c_str(), at({0.3f, 1}, {0, y}, {300, 50}), caption, 30,
            {0.8f, 0.85f, 0.95f, 1});
    if (coin) b.picture(box, "Coin", at({0.55f, 1}, {0, y}, {44, 44}), b.book_.icon(Icon::Coin));
    return b.label(box, name, at({0.72f, 1}, {0, y}, {220, 56}), "0", 40, coin ? kMenuGold : kMenuWhite);
}

// A button that offers something after a video: the video icon, its caption, and the pulse.
engine::Button& video_button(Builder& b, Object& box, const char* name, engine::UiRect rect, const char* caption,
                             std::function<void()> on_click) {
    auto& bt = b.button(box, name, rect, b.book_.button(ButtonColor::Green), "", std::move(on_click));
    b.picture(bt.object(), "Video_IMG", at({0, 0.5f}, {46, 0}, {60, 60}), b.book_.icon(Icon::Video));
    b.label(bt.object(), "Caption", at({0.5f, 0.5f}, {30, 0}, {250, 70}), caption, 32);
    bt.object().add_component<game::Scale_Animation>();
    return bt;
}

// The run's figures on the complete screen: its stars with the new-best mark beside them, and the
// time taken beside the best time.
void build_finish(Builder& b, Object& box, game::Level_Run& run) {
    run.Star_IMG.clear();
    for (int i = 0; i < 3; ++i) {
        auto& star =
            b.picture(box, ("Star_" + std::to_string(i + 1)).c_str(),
                      at({0.5f, 1}, {76.0f * static_cast<float>(i - 1), -166}, {64, 64}), b.book_.icon(Icon::Star));
        star.set_color(run.Star_Off);
        run.Star_IMG.emplace_back(&star);
    }
    Object& mark = b.plate(box, "NewBest_Obj", at({0.82f, 1}, {0, -166}, {176, 46}));
    b.label(mark, "NewBest_TXT", fill(), "NEW BEST", 28, kMenuGold);
    mark.set_active(false);
    run.NewBest_Obj = &mark;
    const engine::Color caption{0.8f, 0.85f, 0.95f, 1};
    b.label(box, "LVLComp_Taken_Caption", at({0.12f, 1}, {0, -230}, {110, 44}), "TIME", 28, caption);
    run.LVLComp_Taken_TXT = &b.label(box, "LVLComp_Taken_TXT", at({0.33f, 1}, {0, -230}, {180, 52}), "0:00.00", 38);
    b.label(box, "LVLComp_Best_Caption", at({0.59f, 1}, {0, -230}, {110, 44}), "BEST", 28, caption);
    run.LVLComp_Best_TXT =
        &b.label(box, "LVLComp_Best_TXT", at({0.8f, 1}, {0, -230}, {180, 52}), "0:00.00", 38, kMenuGold);
}

void build_complete(Builder& b, Object& canvas, game::PlayArea& play, LevelScreens& out, LevelKeys& keys,
                    game::Level_Run& run) {
    Object* box = nullptr;
    Object& done = b.screen(canvas, "LVL_Complete_Can", "LEVEL COMPLETE", {720, 560}, &box);
    const engine::Ref<game::PlayArea> p(play);
    play.LVLComp_Track_TXT = &b.label(*box, "LVLComp_Track_TXT", at({0.5f, 1}, {0, -108}, {400, 40}), "LEVEL 1", 30);
    build_finish(b, *box, run);
    play.LVLComp_Time_TXT = &figure_row(b, *box, "LVLComp_Time_TXT", "TIME LEFT", -286, false);
    play.LVLComp_TotalCoin_TXT = &figure_row(b, *box, "LVLComp_TotalCoin_TXT", "COINS", -340, true);
    play.DoubleCash_BT = &video_button(b, *box, "DoubleCash_BT", at({0.5f, 0}, {0, 146}, {340, 86}), "x2 COINS",
                                       after_video(out.double_cash_video, p, &game::PlayArea::BT_DoubleCash));
    b.button(*box, "BT_Next", at({0.7f, 0}, {0, 60}, {240, 84}), b.book_.button(ButtonColor::Orange), "NEXT",
             call(p, &game::PlayArea::BT_Next), 36);
    b.button(*box, "BT_Complete_Home", at({0.3f, 0}, {0, 60}, {200, 84}), b.book_.button(ButtonColor::Red), "HOME",
             call(p, &game::PlayArea::BT_Home));
    play.LVL_Complete_Can = &done;
    keys.complete_panel = &done;
}

void build_failed(Builder& b, Object& canvas, game::PlayArea& play, LevelScreens& out, LevelKeys& keys) {
    Object* box = nullptr;
    Object& failed = b.screen(canvas, "LVL_Failed_Can", "LEVEL FAILED", {720, 480}, &box);
    const engine::Ref<game::PlayArea> p(play);
    play.LVLFail_Track_TXT = &b.label(*box, "LVLFail_Track_TXT", at({0.5f, 1}, {0, -118}, {400, 36}), "LEVEL 1", 28);
    play.LVLFail_Reason_TXT =
        &b.label(*box, "LVLFail_Reason_TXT", at({0.5f, 1}, {0, -162}, {640, 40}), "", 32, {1, 0.55f, 0.45f, 1});
    play.WatchVideo_BT = &video_button(b, *box, "WatchVideo_BT", at({0.5f, 0.5f}, {0, -22}, {380, 96}), "CONTINUE",
                                       after_video(out.continue_video, p, &game::PlayArea::Watch_Video_Continue_Car));
    restart_and_home(b, *box, p, "BT_Failed_Restart", "BT_Failed_Home");
    play.LVL_Failed_Can = &failed;
    keys.failed_panel = &failed;
}

// Asked when the checkpoint reset is pressed with none left: ending the level is the player's choice.
void build_reset_confirm(Builder& b, Object& canvas, game::PlayArea& play, LevelKeys& keys) {
    Object* box = nullptr;
    Object& ask = b.screen(canvas, "ResetConfirm_Can", "NO RESETS LEFT", {720, 380}, &box);
    const engine::Ref<game::PlayArea> p(play);
    b.label(*box, "Message", at({0.5f, 0.55f}, {}, {640, 90}), "Another reset ends the level.", 30, kMenuWhite, false);
    b.button(*box, "BT_Reset_Keep", at({0.3f, 0}, {0, 72}, {250, 80}), b.book_.button(ButtonColor::Green), "DRIVE ON",
             call(p, &game::PlayArea::BT_Reset_Confirm_Keep));
    b.button(*box, "BT_Reset_End", at({0.72f, 0}, {0, 72}, {250, 80}), b.book_.button(ButtonColor::Red), "END LEVEL",
             call(p, &game::PlayArea::BT_Reset_Confirm_End));
    play.ResetConfirm_Can = &ask;
    keys.reset_confirm = &ask;
}

void build_rate(Builder& b, Object& canvas, game::PlayArea& play, LevelKeys& keys) {
    Object* box = nullptr;
    Object& rate = b.screen(canvas, "RateUS_Can", "ENJOYING THE RIDE?", {720, 380}, &box);
    const engine::Ref<game::PlayArea> p(play);
    b.label(*box, "Message", at({0.5f, 0.55f}, {}, {620, 90}), "Give us a rating in the store.", 30, kMenuWhite, false);
    b.button(*box, "BT_RateUS_YES", at({0.2f, 0}, {0, 70}, {190, 76}), b.book_.button(ButtonColor::Green), "RATE",
             call(p, &game::PlayArea::BT_RateUS_YES));
    b.button(*box, "BT_RateUS_Later", at({0.5f, 0}, {0, 70}, {190, 76}), b.book_.button(ButtonColor::Blue), "LATER",
             call(p, &game::PlayArea::BT_RateUS_Later));
    b.button(*box, "BT_RateUS_Never", at({0.8f, 0}, {0, 70}, {190, 76}), b.book_.button(ButtonColor::Red), "NEVER",
             call(p, &game::PlayArea::BT_RateUS_Never));
    play.RateUS_Can = &rate;
    keys.rate_dialog = &rate;
}

}  // namespace

LevelScreens build_level_screens(World& world, game::PlayArea& play) {
    Builder b(world);
    LevelScreens out;
    Object& canvas = world.create_object("Level_Canvas");
    make_wide_canvas(canvas);
    out.canvas = &canvas;
    auto& root = widget<engine::Panel>(world, "Level_Screens", &canvas, fill());
    root.set_receives_touches(false);
    Object& screens = root.object();

    auto& clock = canvas.add_component<game::Level_Clock>();
    clock.playArea = &play;
    // The run's time, records and ghost.
    auto& run = canvas.add_component<game::Level_Run>();
    run.playArea = &play;
    run.clock = &clock;
    auto& ghost = canvas.add_component<game::Ghost_Car>();
    ghost.run = &run;
    ghost.playArea = &play;
    auto& mb = canvas.add_component<game::MobileButtons>();
    out.panel = &mb;
    auto& drift = canvas.add_component<game::DriftCoin_Plus>();
    auto& keys = canvas.add_component<LevelKeys>();
    out.keys = &keys;
    out.double_cash_video = &world.create_object("DoubleCash_Video", &canvas).add_component<RewardedVideoGate>();
    out.continue_video = &world.create_object("Continue_Video", &canvas).add_component<RewardedVideoGate>();

    auto& touch_root = widget<engine::Panel>(world, "Touch_Panel", &screens, fill());
    touch_root.set_receives_touches(false);
    out.touch_panel = &touch_root.object();
    build_touch_panel(b, world, touch_root.object(), play, mb, keys);
    // On the canvas, not the touch panel: the pad drives whether the panel shows or not.
    keys.pad_drive = &canvas.add_component<vehicle::GamepadDrive>();

    auto& hud_root = widget<engine::Panel>(world, "HUD", &screens, fill());
    hud_root.set_receives_touches(false);
    out.hud = &hud_root.object();
    const engine::Ref<game::PlayArea> p(play);
    keys.pause = &b.round(hud_root.object(), "Pause_BT", top_left({64, -64}, kSmall), Icon::Pause,
                          call(p, &game::PlayArea::BT_Pause));
    play.Pause_BT = keys.pause;
    b.caption(*keys.pause, "PAUSE");
    // The touch panel's own way out: restart through the loading screen, home straight to the menu.
    const engine::Ref<game::MobileButtons> m(mb);
    b.caption(b.round(hud_root.object(), "BT_Touch_Restart", top_left({164, -64}, kSmall), Icon::Restart,
                      call(m, &game::MobileButtons::BT_Restart)),
              "RESTART");
    b.caption(b.round(hud_root.object(), "BT_Touch_Home", top_left({264, -64}, kSmall), Icon::Home,
                      call(m, &game::MobileButtons::BT_Home)),
              "HOME");
    build_hud(b, hud_root.object(), play, drift);

    build_pause(b, screens, play, keys);
    build_complete(b, screens, play, out, keys, run);
    build_failed(b, screens, play, out, keys);
    build_rate(b, screens, play, keys);
    build_reset_confirm(b, screens, play, keys);
    if (auto* gauge = hud_root.object().get_component<game::Speed_Gauge>())
        if (auto* gear = world.find("Gear") ? world.find("Gear")->get_component<game::DashboardButton>() : nullptr)
            gauge->Gear_Marks = gear->GRAR_BTN;

    canvas.add_component<HoldCarWhileFailed>().play = &play;
    auto& watch = canvas.add_component<TouchPanelOverScreens>();
    watch.touch_panel = out.touch_panel;
    watch.pause_panel = play.Pause_Can;
    watch.speed_plate = hud_root.object().find_child("Speed_Plate");
    for (engine::Button* offer : {play.Nitro_BT.get(), play.DoubleCash_BT.get(), play.WatchVideo_BT.get()})
        if (offer) offer->object().add_component<game::DimWhenLocked>();
    // Keys and pads work the screens; the driving controls and the HUD are theirs directly.
    add_menu_focus(canvas,
                   {"BT_Resume", "BT_Next", "WatchVideo_BT", "BT_Failed_Restart", "BT_RateUS_Later", "BT_Reset_Keep"},
                   {out.touch_panel.get(), out.hud.get()});
    return out;
}

}  // namespace content
