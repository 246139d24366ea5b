// Building the level's HUD, touch panel and screens from their screen file
// (content/screens/data/level.toml), bound to the level controller, the touch panel and the drift counter.
#include "content/scenes/level_screens.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/menu/menu_focus.hpp"
#include "content/pictures/picture_book.hpp"
#include "content/scenes/banner_clearance.hpp"
#include "content/screens/screen_builder.hpp"
#include "game/ads/RewardedVideoGate.hpp"
#include "game/front_end/DimWhenLocked.hpp"
#include "game/level/Checkpoint_Guide.hpp"
#include "game/level/DashboardButton.hpp"
#include "game/level/DriftCoin_Plus.hpp"
#include "game/level/Ghost_Car.hpp"
#include "game/level/HoldCarWhileFailed.hpp"
#include "game/level/LevelKeys.hpp"
#include "game/level/Level_Clock.hpp"
#include "game/level/Level_Run.hpp"
#include "game/level/Level_Messages.hpp"
#include "game/level/MobileButtons.hpp"
#include "game/level/PlayArea.hpp"
#include "game/level/Speed_Gauge.hpp"
#include "game/level/TouchPanelOverScreens.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/gamepad_drive.hpp"
#include "platform/vehicle/steering_wheel_widget.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace content {

namespace {

using engine::Object;
using engine::World;
using game::LevelKeys;
using game::PlayArea;
using game::RewardedVideoGate;

// A handler that calls `method` on `target`, and does nothing once the target is gone.
template <class T>
std::function<void()> call(const engine::Ref<T>& target, void (T::*method)()) {
    // The Ref is copied into the handler, which lives on in the button long after the caller's own
    // Ref has gone.
    return [target, method] {
        if (T* t = target.get()) (t->*method)();
    };
}

// A press that asks `gate` for a video and runs the controller's `handler` once it has paid.
std::function<void()> after_video(const engine::Ref<RewardedVideoGate>& gate, const engine::Ref<PlayArea>& p,
                                  void (PlayArea::*handler)()) {
    // The two checks happen at different times: the gate when the button is pressed, the
    // controller when the video has paid, since the level may have been left in between. Both Refs
    // are copied here, so the gate must already be set when the handler is made.
    return [gate, p, handler] {
        if (gate)
            gate->ask([p, handler] {
                if (p) ((*p).*handler)();
            });
    };
}

// What the level's screens are bound to while the file is built.
struct LevelParts {
    // The references are to components on the canvas, made before the file is built, and to the
    // result being filled.
    Object& canvas;
    PlayArea& play;
    game::MobileButtons& mb;
    game::DriftCoin_Plus& drift;
    LevelKeys& keys;
    game::Level_Run& run;
    LevelScreens& out;
    // These four start null and are set while the file is built, by the setters of HUD and Gear.
    // Setters of the widgets inside those two use them without a check.
    game::Checkpoint_Guide* guide = nullptr;
    game::Speed_Gauge* speed = nullptr;
    game::Level_Messages* messages = nullptr;
    game::DashboardButton* gear = nullptr;
};

template <class W, class F>
void on(ScreenBindings& bind, const char* name, F&& f) {
    // The setter runs when the builder makes the named widget. The component is dereferenced
    // unchecked, which relies on kinds_holding limiting the name to kinds that carry a W; for
    // Object itself there is nothing to look up and the object is passed on.
    bind.setter(name, kinds_holding<W>(), [f = std::forward<F>(f)](Object& o, const ScreenIndex&) {
        if constexpr (std::is_same_v<W, Object>) f(o);
        else f(*o.get_component<W>());
    });
}

void bind_handlers(ScreenBindings& bind, LevelParts& parts) {
    const engine::Ref<PlayArea> p(parts.play);
    const engine::Ref<game::MobileButtons> m(parts.mb);
    // The left column is the name used in the screen file, the right one the controller's method.
    // A new handler needs only a row here.
    const std::pair<const char*, void (PlayArea::*)()> play_handlers[] = {
        {"RESET_CAR", &PlayArea::RESET_CAR},
        {"RESET_CAR_FREE", &PlayArea::RESET_CAR_FREE},
        {"BT_Susp_Up", &PlayArea::BT_Susp_Up},
        {"BT_Susp_Down", &PlayArea::BT_Susp_Down},
        {"BT_Susp_Middle", &PlayArea::BT_Susp_Middle},
        {"BT_Mode_Change", &PlayArea::BT_Mode_Change},
        {"BT_Pause", &PlayArea::BT_Pause},
        {"BT_Resume", &PlayArea::BT_Resume},
        {"BT_Restart", &PlayArea::BT_Restart},
        {"BT_Home", &PlayArea::BT_Home},
        {"BT_Next", &PlayArea::BT_Next},
        {"BT_Reset_Confirm_Keep", &PlayArea::BT_Reset_Confirm_Keep},
        {"BT_Reset_Confirm_End", &PlayArea::BT_Reset_Confirm_End},
        {"BT_RateUS_YES", &PlayArea::BT_RateUS_YES},
        {"BT_RateUS_Later", &PlayArea::BT_RateUS_Later},
        {"BT_RateUS_Never", &PlayArea::BT_RateUS_Never},
    };
    for (const auto& [name, method] : play_handlers) bind.handler(name, call(p, method));
    // The touch panel's own way out: restart through the loading screen, home straight to the menu.
    const std::pair<const char*, void (game::MobileButtons::*)()> panel_handlers[] = {
        {"ChangeCamera", &game::MobileButtons::ChangeCamera},
        {"Controll_Click", &game::MobileButtons::Controll_Click},
        {"Repair_Click", &game::MobileButtons::Repair_Click},
        {"Touch_Restart", &game::MobileButtons::BT_Restart},
        {"Touch_Home", &game::MobileButtons::BT_Home},
    };
    // PlayArea has already taken BT_Restart and BT_Home, so the panel's methods of the same names
    // are bound as Touch_Restart and Touch_Home.
    for (const auto& [name, method] : panel_handlers) bind.handler(name, call(m, method));
    // Double cash and the continue wait for a rewarded video.
    bind.handler("BT_DoubleCash", after_video(parts.out.double_cash_video, p, &PlayArea::BT_DoubleCash));
    bind.handler("Watch_Video_Continue_Car",
                 after_video(parts.out.continue_video, p, &PlayArea::Watch_Video_Continue_Car));
}

// A picture that is pressed takes a button of the same place, in both arrangements.
engine::Button& button_over(Object& o) {
    // The object must already carry an Image; it is used without a check.
    auto& face = *o.get_component<engine::Image>();
    auto& button = o.add_component<engine::Button>();
    // The button has a rect of its own, so the picture's place is copied; otherwise the area that
    // reacts would not match what is drawn.
    button.set_rect(face.rect());
    // The portrait place is copied only where the picture has one; otherwise the button keeps the
    // single arrangement.
    if (face.has_portrait()) button.set_portrait(face.rect_for(true), face.scale_for(true));
    return button;
}

// A see-through pedal or arrow held by a finger or a key: a button with a touch state.
vehicle::TouchButton& pedal(Object& o) {
    button_over(o);
    return o.add_component<vehicle::TouchButton>();
}

void bind_touch_panel(ScreenBindings& bind, LevelParts& parts) {
    PlayArea& play = parts.play;
    game::MobileButtons& mb = parts.mb;
    LevelKeys& keys = parts.keys;
    // Each name is paired with the address of the Ref it fills, so one loop can bind all six.
    const std::pair<const char*, engine::Ref<vehicle::TouchButton>*> pedals[] = {
        {"Gas", &mb.gasButton},   {"Brake", &mb.brakeButton},         {"Left", &mb.leftButton},
        {"Right", &mb.rightButton}, {"Handbrake", &mb.handbrakeButton}, {"Nitro", &mb.NOSButton},
    };
    // The address is copied into the setter, because the setter runs later, when the loop's own
    // variables are gone.
    for (const auto& [name, r] : pedals)
        on<Object>(bind, name, [ref = r](Object& o) { *ref = &pedal(o); });
    on<Object>(bind, "SteeringWheel", [&mb](Object& o) {
        button_over(o);
        mb.steeringWheel = &o.add_component<vehicle::SteeringWheelWidget>();
    });
    on<Object>(bind, "Gear", [&parts](Object& o) {
        button_over(o);
        // Has to happen before Gear_Forward and Gear_Reverse are built, since their setters write
        // through this pointer. In the file, Gear therefore comes first.
        parts.gear = &o.add_component<game::DashboardButton>(vehicle::DashboardButton::Kind::Gear);
        parts.mb.gearButton = &o;
    });
    // Slot 0 is forward and slot 1 reverse; the speed gauge is later given the same pair.
    on<Object>(bind, "Gear_Forward", [&parts](Object& o) { parts.gear->GRAR_BTN[0] = &o; });
    on<Object>(bind, "Gear_Reverse", [&parts](Object& o) { parts.gear->GRAR_BTN[1] = &o; });
    bind.field("CarReset_TXT", play.CarReset_TXT);
    bind.field("BT_Reset", keys.reset);
    bind.field("BT_Reset_Free", keys.free_reset);
    bind.field("BT_Mode_Change", keys.behaviour);
    bind.field("BT_Camera", keys.camera);
    const engine::Ref<PlayArea> p(play);
    // The horn follows the finger, so it is bound to press-down and press-up instead of a click.
    on<engine::Button>(bind, "BT_Horn", [&keys, p](engine::Button& horn) {
        keys.horn = &horn;
        horn.add_on_press_down(call(p, &PlayArea::BT_CarHorn_Down));
        horn.add_on_press_up(call(p, &PlayArea::BT_CarHorn_UP));
    });
    // Emptied first, so no entry from before stays beside the buttons of this screen.
    play.Suspencen_BT.clear();
    bind.list("Suspencen_BT", play.Suspencen_BT);
    const PictureBook& book = PictureBook::get();
    on<engine::Image>(bind, "Control_BT", [&mb, &book](engine::Image& icon) {
        mb.Control_BT = &icon;
        // The order is arrows, tilt, wheel, and the button starts by showing the first.
        mb.Control_IMG = {book.icon(Icon::Arrows), book.icon(Icon::Tilt), book.icon(Icon::Wheel)};
        icon.set_picture(mb.Control_IMG[0]);
    });
    on<engine::RawImage>(bind, "Mode_Type", [&play, &book](engine::RawImage& icon) {
        play.Mode_Type = &icon;
        // Simulator comes first and drift second; the icon starts as simulator.
        play.Mode_Img = {book.icon(Icon::Simulator), book.icon(Icon::Drift)};
        icon.set_texture(play.Mode_Img[0]);
    });
    // Recorded for the HUD's setter, which adds the desktop keys only if the panel is known by
    // then. The file must therefore have Touch_Panel before HUD.
    on<Object>(bind, "Touch_Panel", [&parts](Object& o) { parts.out.touch_panel = &o; });
}

void bind_hud(ScreenBindings& bind, LevelParts& parts) {
    PlayArea& play = parts.play;
    on<Object>(bind, "HUD", [&parts](Object& hud) {
        // The touch panel is complete when the HUD begins: its keys, then the pad on the canvas (the
        // pad drives whether the panel shows or not).
        if (parts.out.touch_panel) parts.keys.drive_keys = &parts.out.touch_panel->add_component<vehicle::DesktopDriveKeys>();
        // Added to the canvas even when the file has no touch panel, unlike the desktop keys.
        parts.keys.pad_drive = &parts.canvas.add_component<vehicle::GamepadDrive>();
        parts.out.hud = &hud;
        // Guide, gauge and messages are made as soon as the HUD object exists, because the arrow,
        // speed, gear and message widgets are hung on them afterwards. Those widgets must come
        // after HUD in the file.
        parts.guide = &hud.add_component<game::Checkpoint_Guide>();
        parts.guide->playArea = &parts.play;
        parts.speed = &hud.add_component<game::Speed_Gauge>();
        parts.speed->playArea = &parts.play;
        parts.messages = &hud.add_component<game::Level_Messages>();
        parts.messages->playArea = &parts.play;
    });
    // One button goes to two holders, so the keys and the controller act on the same pause button.
    on<engine::Button>(bind, "Pause_BT", [&parts](engine::Button& b) {
        parts.keys.pause = &b;
        parts.play.Pause_BT = &b;
    });
    bind.field("LVL_NO_TXT", play.LVL_NO_TXT);
    bind.field("Time_TXT", play.Time_TXT);
    // The level controller and the drift counter share this one label for coins.
    on<engine::Text>(bind, "LVLCoin_TXT", [&parts](engine::Text& t) {
        parts.play.LVLCoin_TXT = &t;
        parts.drift.Coin_TXT = &t;
    });
    on<engine::Text>(bind, "Guide_Arrow", [&parts](engine::Text& t) { parts.guide->Arrow_TXT = &t; });
    on<engine::Text>(bind, "Guide_TXT", [&parts](engine::Text& t) { parts.guide->Guide_TXT = &t; });
    on<engine::Text>(bind, "Gear_TXT", [&parts](engine::Text& t) { parts.speed->Gear_TXT = &t; });
    on<engine::Text>(bind, "Speed_TXT", [&parts](engine::Text& t) { parts.speed->Speed_TXT = &t; });
    on<Object>(bind, "Message_Plate", [&parts](Object& o) { parts.messages->Message_Obj = &o; });
    on<engine::Text>(bind, "Message_TXT", [&parts](engine::Text& t) { parts.messages->Message_TXT = &t; });
    bind.field("Drift_Obj", parts.drift.Drift_Obj);
    bind.field("DriftCoin_TXT", parts.drift.DriftCoin_TXT);
}

void bind_screens(ScreenBindings& bind, LevelParts& parts) {
    PlayArea& play = parts.play;
    LevelKeys& keys = parts.keys;
    // Each panel fills two Refs, one in the controller and one in the keys, so both judge the same
    // object. Pause_Can, for example, sets play.Pause_Can and keys.pause_panel.
    const std::pair<const char*, std::pair<engine::Ref<Object>*, engine::Ref<Object>*>> panels[] = {
        {"Pause_Can", {&play.Pause_Can, &keys.pause_panel}},
        {"LVL_Complete_Can", {&play.LVL_Complete_Can, &keys.complete_panel}},
        {"LVL_Failed_Can", {&play.LVL_Failed_Can, &keys.failed_panel}},
        {"RateUS_Can", {&play.RateUS_Can, &keys.rate_dialog}},
        {"ResetConfirm_Can", {&play.ResetConfirm_Can, &keys.reset_confirm}},
    };
    // Only the pair of addresses is copied into the setter; the Refs themselves stay in the
    // controller and the keys and are written when the panel is built.
    for (const auto& [name, r] : panels)
        on<Object>(bind, name, [refs = r](Object& o) { *refs.first = *refs.second = &o; });
    bind.field("BT_Resume", keys.resume);
    bind.field("LVLComp_Track_TXT", play.LVLComp_Track_TXT);
    bind.field("LVLComp_Time_TXT", play.LVLComp_Time_TXT);
    bind.field("LVLComp_TotalCoin_TXT", play.LVLComp_TotalCoin_TXT);
    bind.field("DoubleCash_BT", play.DoubleCash_BT);
    bind.field("LVLFail_Track_TXT", play.LVLFail_Track_TXT);
    bind.field("LVLFail_Reason_TXT", play.LVLFail_Reason_TXT);
    bind.field("WatchVideo_BT", play.WatchVideo_BT);
    game::Level_Run& run = parts.run;
    // The setter below appends one entry for each star built, so the list must start empty or old
    // stars would be counted too.
    run.Star_IMG.clear();
    on<engine::Image>(bind, "Star_IMG", [&run](engine::Image& star) {
        // Each star begins in the unlit colour, and the list keeps the order in which the stars
        // are built.
        star.set_color(run.Star_Off);
        run.Star_IMG.emplace_back(&star);
    });
    bind.field("NewBest_Obj", run.NewBest_Obj);
    bind.field("LVLComp_Taken_TXT", run.LVLComp_Taken_TXT);
    bind.field("LVLComp_Best_TXT", run.LVLComp_Best_TXT);
}

}  // namespace

// Works in four steps that can't be swapped: the canvas components are made, the names are bound
// to them, the file is built, and then the parts that need two finished widgets are joined. The
// setters refer to locals of this function, so the bindings are used only inside it.
LevelScreens build_level_screens(World& world, PlayArea& play) {
    LevelScreens out;
    Object& canvas = world.create_object("Level_Canvas");
    make_wide_canvas(canvas);
    out.canvas = &canvas;

    // Made in order of need: the run points to the clock, and the ghost points to the run.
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
    // Both gates must exist before bind_handlers, which copies their Refs into the press handlers.
    // Each offer has its own gate, so a video paid for double cash does not also continue a failed
    // run.
    out.double_cash_video = &world.create_object("DoubleCash_Video", &canvas).add_component<RewardedVideoGate>();
    out.continue_video = &world.create_object("Continue_Video", &canvas).add_component<RewardedVideoGate>();

    LevelParts parts{canvas, play, mb, drift, keys, run, out};
    ScreenBindings bind;
    // Each picture is offered to the file under its own name. Empty entries are skipped, since
    // reading their name would go through a null pointer.
    for (const engine::TexturePtr& picture : PictureBook::get().all())
        if (picture) bind.picture(picture->name, picture);
    bind_handlers(bind, parts);
    bind_touch_panel(bind, parts);
    bind_hud(bind, parts);
    bind_screens(bind, parts);
    // The setters run during this call, so every name has to be bound before it and the parts must
    // still be alive.
    build_screen_file(world, canvas, "level", bind);

    // pedal put a Button on the same object as the touch state, so it is found there. A file
    // without Nitro leaves both null.
    play.Nitro_BT = mb.NOSButton ? mb.NOSButton->object().get_component<engine::Button>() : nullptr;
    keys.nitro = mb.NOSButton;
    keys.nitro_button = play.Nitro_BT;
    // Done after the build, when both the desktop keys and the camera button have been set;
    // without a touch panel there are no desktop keys to join.
    if (keys.drive_keys) keys.drive_keys->camera_button = keys.camera;
    // Both gear slots are filled only now, so the list is copied here and not in the HUD's setter.
    if (parts.speed && parts.gear) parts.speed->Gear_Marks = parts.gear->GRAR_BTN;

    canvas.add_component<game::HoldCarWhileFailed>().play = &play;
    auto& watch = canvas.add_component<game::TouchPanelOverScreens>();
    // The watcher gets its panels after the build; before it these Refs would still be empty.
    watch.touch_panel = out.touch_panel;
    watch.pause_panel = play.Pause_Can;
    // The plate is looked up by name inside the HUD, so it stays null if there is no HUD.
    watch.speed_plate = out.hud ? out.hud->find_child("Speed_Plate") : nullptr;
    // Nitro, double cash and the video continue get the dimming on their own objects; an offer
    // that the file does not contain is skipped.
    for (engine::Button* offer : {play.Nitro_BT.get(), play.DoubleCash_BT.get(), play.WatchVideo_BT.get()})
        if (offer) offer->object().add_component<game::DimWhenLocked>();
    // Keys and pads work the screens; the driving controls and the HUD are theirs directly.
    add_menu_focus(canvas,
                   {"BT_Resume", "BT_Next", "WatchVideo_BT", "BT_Failed_Restart", "BT_RateUS_Later", "BT_Reset_Keep"},
                   {out.touch_panel.get(), out.hud.get()});
    return out;
}

}  // namespace content
