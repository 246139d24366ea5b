// The level's touch panel: the layout of each control mode with the brake moved, the inputs it
// feeds the player's cars (arrows, tilt, nitro), the mode button, the smoke burst at a new throttle
// press, the repair, reset, camera, restart and home buttons, and cars that start after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/Car_Reset.hpp"
#include "game/level/MobileButtons.hpp"
#include "game/level/Vehicle_Hooks.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "platform/vehicle/steering_wheel_widget.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "support/test_car.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using engine::Vec2;
using game::MobileButtons;
using testing_support::TestWorld;
using vehicle::TouchButton;
using vehicle::VehicleController;

// The tests build a whole touch panel in code, hold its buttons as if by key, run frames and read
// what reached the cars. The stored control mode is applied when the panel starts; from then on
// the panel turns button values and tilt into steering, pedals and boost and writes them to the
// cars the player controls. Anything the panel reads at its start must therefore be set before the
// first frame, which Rig leaves to the test. The brake's and left arrow's places are constants
// because the layout checks compare against both.
constexpr Vec2 kBrakeAnchor{1, 0}, kBrakeOffset{-240, 90};
constexpr Vec2 kLeftAnchor{0, 0}, kLeftOffset{90, 100};

// Counts how often its object was switched on.
class EnableProbe : public engine::Component {
public:
    int enables = 0;
    // Being switched on at creation may count too, so tests take a reading after the first frame
    // and look only at the increase.
    void on_enable() override { ++enables; }
};

// A level interface with the panel and all its widgets, on a flat ground; not started yet.
struct Rig {
    // The controller type and the stored mode are set before the panel exists, because it picks
    // its layout from them when it starts. The widgets belong to the world, so the plain pointers
    // kept here and in the panel are good for as long as the world is.
    explicit Rig(int control_no, vehicle::ControllerType type = vehicle::ControllerType::Touch) {
        settings().controller_type = type;
        game::Vehicle_Hooks::install(w.world());
        w.prefs().set_int(keys::CONTROL_NO, control_no);
        engine::Object& ground = w->create_object("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        ground.add_component<engine::BoxCollider>(engine::Vec3{200, 1, 200});
        canvas = &w->create_object("Canvas");
        panel = &canvas->add_component<MobileButtons>();
        panel->gasButton = gas = &button("Gas", {1, 0}, {-90, 110});
        panel->brakeButton = brake = &button("Brake", kBrakeAnchor, kBrakeOffset);
        panel->leftButton = left = &button("Left", kLeftAnchor, kLeftOffset);
        panel->rightButton = right = &button("Right", {0, 0}, {240, 100});
        panel->handbrakeButton = handbrake = &button("Handbrake", {1, 0}, {-90, 260});
        panel->NOSButton = nitro = &button("Nitro", {1, 0}, {-240, 240});
        auto& wheel_img = engine::layout::widget<engine::Image>(w.world(), "Wheel", canvas,
                                                                engine::UiRect::at({0, 0}, {160, 160}, {260, 260}));
        wheel_img.object().add_component<engine::Button>();
        panel->steeringWheel = wheel = &wheel_img.object().add_component<vehicle::SteeringWheelWidget>();
        panel->gearButton = gear = &w->create_object("Gear", canvas);
        panel->Control_BT = icon = &engine::layout::widget<engine::Image>(
            w.world(), "Mode", canvas, engine::UiRect::at({1, 1}, {-70, -70}, {90, 90}));
        panel->Control_TXT = label = &w->create_object("Mode Label", &icon->object()).add_component<engine::Text>();
        // The order matters: the picture for mode n is at index n - 1.
        for (const char* name : {"arrows", "tilt", "wheel"})
            panel->Control_IMG.push_back(engine::Texture::solid(name, 4, 4, {1, 1, 1, 1}));
    }
    TouchButton& button(const char* name, Vec2 anchor, Vec2 offset) {
        auto& img = engine::layout::widget<engine::Image>(w.world(), name, canvas,
                                                          engine::UiRect::at(anchor, offset, {130, 130}));
        img.object().add_component<engine::Button>();
        return img.object().add_component<TouchButton>();
    }
    // Cars stand 10 apart along z so that they do not collide. can_control is set before the car's
    // first frame, so the panel never sees a parked car as controllable.
    VehicleController& car(bool can_control = true) {
        testing_support::TestCarOptions o;
        o.position = {0, 0.2f, static_cast<float>(cars++) * 10};
        auto& c = testing_support::build_test_car(w.world(), o);
        c.can_control = can_control;
        return c;
    }
    // The scene's wheel smoke holder and its smoke object, which counts its restarts.
    EnableProbe& smoke() {
        // A burst shows as the smoke object being switched on again, so the probe sits on that
        // object and not on the holder.
        engine::Object& holder = w->create_object("Smoke Holder");
        auto& manage = holder.add_component<game::Wheel_Smoke_Manage>();
        engine::Object& smoke_obj = w->create_object("Wheel Smoke", &holder);
        manage.WheelSmoke_Obj = &smoke_obj;
        return smoke_obj.add_component<EnableProbe>();
    }
    vehicle::VehicleSettings& settings() { return w->service<vehicle::VehicleSettings>(); }
    // Long enough for a held button to reach 1 and a released one to fall to 0.
    void settle() { w.run_for(0.5); }
    // The size is compared as well as the place, so a move that also stretched the button would
    // fail. Exact equality works because the panel copies positions and does not compute them.
    bool brake_at(Vec2 anchor, Vec2 offset) const {
        const engine::UiRect& r = brake->object().get_component<engine::Image>()->rect();
        return r.anchor_min == anchor && r.anchor_max == anchor && r.anchored_position == offset &&
               r.size_delta == Vec2{130, 130};
    }
    bool arrows_shown() const { return left->object().active_self() && right->object().active_self(); }
    // Not simply the opposite of arrows_shown: with one arrow visible and the other hidden, both
    // are false, so a half-switched layout fails either way.
    bool arrows_hidden() const { return !left->object().active_self() && !right->object().active_self(); }
    bool wheel_shown() const { return wheel->object().active_self(); }

    TestWorld w;
    engine::Object* canvas = nullptr;
    MobileButtons* panel = nullptr;
    TouchButton *gas, *brake, *left, *right, *handbrake, *nitro;
    vehicle::SteeringWheelWidget* wheel = nullptr;
    engine::Object* gear = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* label = nullptr;
    int cars = 0;
};

enum class Layout { Arrows, Tilt, Wheel };

// One row gives the stored mode, the names of the canvas children to hold and the sideways tilt,
// then the values the car should receive. A boost of 1 means none.
struct InputCase {
    const char* name;
    int mode;
    std::vector<const char*> held;
    float tilt;
    float steer, throttle, brake, handbrake, boost;
    Layout layout;
};

TEST(MobileButtons, InputTable) {
    // Steering is scaled by 0.8: a full arrow gives 0.8, a tilt of 0.5 gives 0.4 and one of -0.25
    // gives -0.2. Both arrows together cancel out to 0.
    const InputCase cases[] = {
        {"tilted half a g", 2, {}, 0.5f, 0.4f, 0, 0, 0, 1, Layout::Tilt},
        {"tilt off in arrow mode", 1, {}, 0.5f, 0, 0, 0, 0, 1, Layout::Arrows},
        {"both arrows", 1, {"Left", "Right"}, 0, 0, 0, 0, 0, 1, Layout::Arrows},
        {"right arrow", 1, {"Right"}, 0, 0.8f, 0, 0, 0, 1, Layout::Arrows},
        {"left arrow and pedals", 1, {"Left", "Gas", "Brake", "Handbrake"}, 0, -0.8f, 1, 1, 1, 1, Layout::Arrows},
        {"nitro opens the throttle", 1, {"Nitro"}, 0, 0, 1, 0, 0, 2.5f, Layout::Arrows},
        // The arrows are hidden in the other modes and give nothing.
        {"arrows in wheel mode", 3, {"Right"}, 0.5f, 0, 0, 0, 0, 1, Layout::Wheel},
        {"arrows in tilt mode", 2, {"Right"}, -0.25f, -0.2f, 0, 0, 0, 1, Layout::Tilt},
    };
    for (const InputCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r(k.mode);
        VehicleController& car = r.car();
        // The second car gets the same frames as the first but must receive nothing, which the sum
        // of its inputs shows.
        VehicleController& parked = r.car(false);
        r.settings().tilt_sensitivity = 1;
        r.w->input().set_acceleration({k.tilt, 0, 0});
        // The panel starts in this frame and hides the widgets its mode does not use, so the
        // buttons held next are already in their final layout.
        r.w.frames(1);
        for (const char* name : k.held) r.canvas->find_child(name)->get_component<TouchButton>()->set_key_held(true);
        // Button values rise over time and not at once, so reading right after the press would
        // catch a value on its way up.
        r.settle();
        EXPECT_NEAR(car.steer_input, k.steer, 1e-5f);
        EXPECT_FLOAT_EQ(car.throttle_input, k.throttle);
        EXPECT_FLOAT_EQ(car.brake_input, k.brake);
        EXPECT_FLOAT_EQ(car.handbrake_input, k.handbrake);
        EXPECT_FLOAT_EQ(car.boost_input, k.boost);
        EXPECT_FLOAT_EQ(parked.throttle_input + parked.steer_input + parked.brake_input, 0)
            << "a car the player does not control is left alone";
        EXPECT_EQ(r.arrows_shown(), k.layout == Layout::Arrows);
        EXPECT_EQ(r.arrows_hidden(), k.layout != Layout::Arrows);
        EXPECT_EQ(r.wheel_shown(), k.layout == Layout::Wheel);
        if (k.layout == Layout::Tilt)
            EXPECT_TRUE(r.brake_at(kLeftAnchor, kLeftOffset)) << "the brake takes the left arrow's place";
        else
            EXPECT_TRUE(r.brake_at(kBrakeAnchor, kBrakeOffset));
        // The brake's starting place is remembered in every mode, also when tilt has moved the
        // button. Leaving tilt depends on it.
        EXPECT_EQ(r.panel->orgBrakeButtonPos, (engine::Vec3{kBrakeOffset.x, kBrakeOffset.y, 0}));
    }
}

TEST(MobileButtons, ReleasedNitroFallsBackToNoBoostAndReleasesTheThrottle) {
    Rig r(1);
    VehicleController& car = r.car();
    r.w.frames(1);
    r.nitro->set_key_held(true);
    r.settle();
    // Full nitro has to be reached first, or the fall back to 1 below would pass without any nitro
    // at all.
    ASSERT_FLOAT_EQ(car.boost_input, 2.5f);
    r.nitro->set_key_held(false);
    r.settle();
    // Boost rests at 1, not 0, unlike the throttle that nitro had opened, which goes all the way
    // down.
    EXPECT_FLOAT_EQ(car.boost_input, 1);
    EXPECT_FLOAT_EQ(car.throttle_input, 0);
}

TEST(MobileButtons, ModeButtonCyclesOneTwoThreeWithIconLabelAndLayout) {
    struct Step {
        int from, to;
        bool tilt, wheel;
        Layout layout;
    };
    // Mode 3 wraps round to 1. Mode 1 has both options off, so the arrows are what remains when
    // neither tilt nor the wheel is in use.
    for (Step k : {Step{1, 2, true, false, Layout::Tilt}, Step{2, 3, false, true, Layout::Wheel},
                   Step{3, 1, false, false, Layout::Arrows}}) {
        SCOPED_TRACE(k.from);
        Rig r(k.from);
        // The starting mode must be applied before the click, so that the step from 2 to 3 really
        // has a moved brake to put back.
        r.settle();
        r.panel->Controll_Click();
        r.w.frames(1);
        EXPECT_EQ(r.w.prefs().get_int(keys::CONTROL_NO), k.to);
        EXPECT_EQ(r.icon->picture(), r.panel->Control_IMG[static_cast<std::size_t>(k.to - 1)]);
        EXPECT_EQ(r.label->text(), std::to_string(k.to));
        EXPECT_EQ(r.settings().use_tilt, k.tilt);
        EXPECT_EQ(r.settings().use_steering_wheel, k.wheel);
        EXPECT_EQ(r.wheel_shown(), k.layout == Layout::Wheel);
        EXPECT_EQ(r.arrows_shown(), k.layout == Layout::Arrows);
        // Leaving tilt puts the brake back where it started.
        EXPECT_EQ(r.brake_at(kLeftAnchor, kLeftOffset), k.layout == Layout::Tilt);
    }
}

TEST(MobileButtons, StoredModeOutsideOneToThreeAppliesNothingAndTheFirstClickSelectsOne) {
    Rig r(7);
    // With 7 stored, no mode matches and these two values must come through the start untouched.
    r.settings().use_tilt = true;
    r.settings().use_steering_wheel = false;
    r.w.frames(1);
    EXPECT_EQ(r.w.prefs().get_int(keys::CONTROL_NO), 7);
    EXPECT_TRUE(r.settings().use_tilt) << "the options keep their previous values";
    EXPECT_EQ(r.icon->picture(), nullptr);
    EXPECT_EQ(r.label->text(), "7");
    // ChangeController takes an index from 0, so 0 to 2 are the modes. -1 and 3 lie just outside,
    // and 6 is the index that belongs to the stored 7.
    for (int index : {-1, 3, 6}) r.panel->ChangeController(index);
    EXPECT_EQ(r.w.prefs().get_int(keys::CONTROL_NO), 7);
    // Anything past the last mode wraps as 3 does, which brings an odd stored value back into
    // range.
    r.panel->Controll_Click();
    r.w.frames(1);
    EXPECT_EQ(r.w.prefs().get_int(keys::CONTROL_NO), 1);
    EXPECT_FALSE(r.settings().use_tilt);
    EXPECT_EQ(r.icon->picture(), r.panel->Control_IMG[0]);
    EXPECT_EQ(r.label->text(), "1");
}

TEST(MobileButtons, SmokeBurstOncePerThrottlePressWithTheEngineOn) {
    Rig r(1);
    EnableProbe& probe = r.smoke();
    r.w.frames(1);
    // The baseline is taken after the first frame, when the panel and smoke have started, so
    // switching on during setup is not counted as a burst.
    const int enabled_at_start = probe.enables;
    int bursts = 0;
    // One full press and release with the engine flag set as asked. It checks that the smoke
    // colour flag goes up exactly when a burst came, and leaves the running total in bursts for
    // the caller.
    auto press = [&](bool engine_on, double hold_seconds) {
        r.w.prefs().set_int(keys::EnginSTART_STOP, engine_on ? 1 : 0);
        // This flag is static and would stay up from the previous press, so it is lowered before
        // each one.
        game::Vehicle_Hooks::Skid_Smoke_Color = false;
        r.gas->set_key_held(true);
        r.w.run_for(hold_seconds);
        const int now = probe.enables - enabled_at_start;
        const bool fired = now > bursts;
        EXPECT_EQ(game::Vehicle_Hooks::Skid_Smoke_Color, fired);
        bursts = now;
        r.gas->set_key_held(false);
        // The throttle must be back at 0 before the next press, because that is what allows
        // another burst.
        r.settle();
    };
    press(false, 0.5);
    EXPECT_EQ(bursts, 0) << "engine off: never";
    // Two seconds is far longer than the throttle needs to reach 1, so a burst repeated while
    // holding would show up here.
    press(true, 2.0);
    EXPECT_EQ(bursts, 1) << "one burst however long the throttle is held";
    press(true, 0.5);
    EXPECT_EQ(bursts, 2) << "a new press after a full release fires again";
    EXPECT_TRUE(probe.object().active_self());
}

TEST(MobileButtons, SmokeWaitsForTheThrottleToFallFullyToZero) {
    Rig r(1);
    EnableProbe& probe = r.smoke();
    r.w.prefs().set_int(keys::EnginSTART_STOP, 1);
    r.w.frames(1);
    const int start = probe.enables;
    r.gas->set_key_held(true);
    r.settle();
    // Let go for two frames only: the throttle value is still above 0 when pressed again.
    r.gas->set_key_held(false);
    r.w.frames(2);
    // Checks the setup itself: had the throttle already reached 0 after two frames, the second
    // press would rightly give a second burst.
    ASSERT_GT(r.panel->gasInput, 0);
    r.gas->set_key_held(true);
    r.settle();
    EXPECT_EQ(probe.enables - start, 1);
}

TEST(MobileButtons, HomeGoesStraightToTheMenuAndRestartReloadsThroughLoading) {
    struct Case {
        // A pointer to the handler, so both buttons run through the same steps and differ only in
        // the scene they lead to.
        void (MobileButtons::*click)();
        const char* scene;
    };
    for (Case k : {Case{&MobileButtons::BT_Home, "Splash"}, Case{&MobileButtons::BT_Restart, "Loading"}}) {
        SCOPED_TRACE(k.scene);
        Rig r(1);
        // The scenes are registered with builders that do nothing, so only the name of the scene
        // that becomes active matters.
        for (const char* name : {"Splash", "Loading", "Level"})
            r.w->scenes().register_scene(name, {nullptr, [](engine::World&, engine::SceneAssets*) {}});
        r.w.frames(1);
        (r.panel->*k.click)();
        // The change of scene is looked for after a frame, not straight after the click.
        r.w.frames(1);
        EXPECT_EQ(r.w->scenes().active_scene(), k.scene);
        EXPECT_FALSE(r.w.prefs().is_set(keys::CHK_HOME));
    }
}

TEST(MobileButtons, ResetPutsAStoppedCarBackWithoutUsingACheckpointResetAndLeavesAMovingOne) {
    struct Case {
        float kmh;
        bool reset;
    };
    // 4 km/h still counts as stopped and 5.5 km/h does not, so the limit lies somewhere between
    // the two.
    for (Case k : {Case{0, true}, Case{4, true}, Case{5.5f, false}}) {
        SCOPED_TRACE(k.kmh);
        Rig r(1);
        engine::Object& marker = r.w->create_object("CAR_RESET_POS");
        marker.transform().set_position({40, 1, 40});
        VehicleController& car = r.car();
        car.object().add_component<game::Car_Reset>();
        r.w.prefs().set_int(keys::Car_RESET_3TIME, 2);
        // The car is given time to settle on its wheels, so that the speed set next is its own and
        // not left over from dropping to the ground.
        r.w.run_for(1.5);
        // Rolling at the given speed along its heading.
        car.object().get_component<engine::Rigidbody>()->set_velocity(car.object().transform().forward() *
                                                                      (k.kmh / 3.6f));
        r.w.frames(1);
        // The speed is checked before the button is used, since a case on the wrong side of the
        // limit would test the opposite rule.
        ASSERT_NEAR(car.speed(), k.kmh, 0.5f);
        const engine::Vec3 before = car.object().transform().position();
        r.panel->RESET_CAR();
        r.w.run_for(0.5);
        const engine::Vec3 after = car.object().transform().position();
        // The marker's height is replaced by the car's own, so only the horizontal distance to
        // (40, 40) counts and settling on the ground does not matter.
        EXPECT_EQ((after - engine::Vec3{40, after.y, 40}).length() < 1.0f, k.reset);
        if (!k.reset) {
            // At 5.5 km/h, about 1.5 m/s, half a second covers under 1 m, so 5 leaves ample room
            // while still ruling out a jump to the marker.
            EXPECT_LT((after - before).length(), 5.0f);
        }
        // The stored count of checkpoint resets stays at 2 whether or not the car was moved.
        EXPECT_EQ(r.w.prefs().get_int(keys::Car_RESET_3TIME), 2);
    }
}

TEST(MobileButtons, RepairAsksEveryControlledCarToRepair) {
    Rig r(1);
    VehicleController& car = r.car();
    VehicleController& parked = r.car(false);
    r.w.frames(1);
    r.panel->Repair_Click();
    // No frame runs in between: the click itself sets the request on the car, and the next frame
    // could already have dealt with it.
    EXPECT_TRUE(car.repair_now);
    EXPECT_FALSE(parked.repair_now);
}

TEST(MobileButtons, CameraButtonMovesTheSceneCameraToItsNextView) {
    Rig r(1);
    VehicleController& car = r.car();
    engine::Object& cam = r.w->create_object("Main Camera");
    cam.add_component<engine::Camera>();
    auto& view = cam.add_component<vehicle::VehicleCamera>();
    view.player_car = &car;
    r.w.frames(2);
    // The starting view must be 0 for the 1 below to mean one step forward. The new view is stored
    // as well.
    ASSERT_EQ(view.camera_mode, 0);
    r.panel->ChangeCamera();
    r.w.frames(1);
    EXPECT_EQ(view.camera_mode, 1);
    EXPECT_EQ(r.w.prefs().get_int(keys::CAM_VIEW), 1);
}

TEST(MobileButtons, OtherControllerTypesHideTheTouchWidgetsAndSwitchThePanelOff) {
    Rig r(2, vehicle::ControllerType::External);
    VehicleController& car = r.car();
    r.w.frames(1);
    // Written after the frame in which the panel switched itself off. If it were still feeding
    // cars, the held gas button would replace 0.3 within the next five frames.
    car.throttle_input = 0.3f;
    r.gas->set_key_held(true);
    r.w.frames(5);
    EXPECT_FALSE(r.panel->enabled());
    for (const char* name : {"Gas", "Brake", "Left", "Right", "Handbrake", "Nitro", "Wheel", "Gear"})
        EXPECT_FALSE(r.canvas->find_child(name)->active_self()) << name;
    EXPECT_FLOAT_EQ(car.throttle_input, 0.3f);
    // The car was there from the start, yet the panel never collected it.
    EXPECT_TRUE(r.panel->carControllers.empty());
}

TEST(MobileButtons, ThePanelLetsGoOnceAnotherControllerTypeTakesOverDuringTheLevel) {
    Rig r(1);
    VehicleController& car = r.car();
    r.gas->set_key_held(true);
    r.settle();
    // Proves that the panel was driving this car, so that the value kept below shows it has let go
    // and not that it never had hold.
    ASSERT_FLOAT_EQ(car.throttle_input, 1);
    r.settings().controller_type = vehicle::ControllerType::External;
    // Set after the type changes with no frame between, so the panel gets no turn to overwrite it
    // under the old type.
    car.throttle_input = 0.3f;
    r.w.frames(3);
    EXPECT_FLOAT_EQ(car.throttle_input, 0.3f);
}

TEST(MobileButtons, ACarThatStartsAfterThePanelIsFedToo) {
    Rig r(1);
    r.w.frames(1);
    // The panel has started and found no car, so the one built next can only be reached if the
    // panel looks again later.
    ASSERT_TRUE(r.panel->carControllers.empty());
    VehicleController& late = r.car();
    r.gas->set_key_held(true);
    r.settle();
    EXPECT_FLOAT_EQ(late.throttle_input, 1);
    // Exactly one entry after many frames: looking again does not add the same car twice.
    ASSERT_EQ(r.panel->carControllers.size(), 1u);
    // A car the player does not control does not make the panel look again.
    VehicleController& other = r.car(false);
    r.w.frames(1);
    EXPECT_EQ(r.panel->carControllers.size(), 1u);
    EXPECT_FLOAT_EQ(other.throttle_input, 0);
}

}  // namespace
