// The game's hooks in the vehicle platform: published keys, the car-sound switch, the camera view
// skipping, the gear toggle, the engine button and the smoke recolouring.

#include "game/level/Vehicle_Hooks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/level/DashboardButton.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/scrollbar.hpp"
#include "platform/vehicle/camera_marker.hpp"
#include "platform/vehicle/driver_animation.hpp"
#include "platform/vehicle/steering_wheel_widget.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "support/test_car.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using testing_support::TestWorld;
using vehicle::VehicleController;

// The name is the only property set. The smoke test uses the same name, Grass, to look up the
// ground's smoke colour in the settings.
engine::PhysicMaterialPtr ground_material(const char* name) {
    auto m = std::make_shared<engine::PhysicMaterial>();
    m->name = name;
    return m;
}

// Each test gets its own world, with the hooks installed before any car is built. Behaviour,
// preferences and other choices that a car should start with are therefore set in the test body
// before it calls car().
class VehicleHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests write throttle, steering and handbrake straight into the controller's fields,
        // so External is chosen before the first car exists.
        settings().controller_type = vehicle::ControllerType::External;
        game::Vehicle_Hooks::install(w.world());
        // This flag is static and outlives the world. The smoke test leaves it changed by its
        // frames, so it is raised again here to give every test the same start.
        game::Vehicle_Hooks::Skid_Smoke_Color = true;
        engine::Object& ground = w->create_object("Ground");
        // A box 1 high centred at -0.5 has its top at y = 0. Its length of 3000 reaches from z =
        // -1500 to 1500, which leaves a car starting at -1300 a long run ahead.
        ground.transform().set_position({0, -0.5f, 0});
        ground.add_component<engine::BoxCollider>(engine::Vec3{600, 1, 3000}).set_material(ground_material("Asphalt"));
    }
    vehicle::VehicleSettings& settings() { return w->service<vehicle::VehicleSettings>(); }
    // Builds a car just above the ground and lets it settle for a second before handing it over.
    // Hooks already run during that second, so keys may have been written by the time this
    // returns. The world owns the car; a test that needs a second one destroys the first through
    // the world.
    VehicleController& car(bool markers = true, vehicle::VehicleSounds sounds = {}) {
        testing_support::TestCarOptions o;
        o.position = {0, 0.2f, -1300};
        o.markers = markers;
        o.sounds = sounds;
        auto& c = testing_support::build_test_car(w.world(), o);
        w.run_for(1.0);
        return c;
    }
    // Full throttle until the speed is reached, then throttle off. The cap of 1200 frames, 20
    // seconds at 60 a second, ends the loop even if the car never gets there.
    void drive_to(VehicleController& c, float kmh) {
        c.throttle_input = 1;
        for (int i = 0; i < 60 * 20 && c.speed() < kmh; ++i) w.frames(1);
        c.throttle_input = 0;
    }
    TestWorld w;
};

TEST_F(VehicleHooksTest, DriftPresetHandbrakeTurnRaisesAndHoldsDriftStart) {
    w.prefs().set_int(keys::MODE_TYPE, 1);
    settings().behavior = vehicle::Behavior::Drift;
    auto& c = car();
    drive_to(c, 60);
    // A flag already up from the launch would make the first frame of the turn look like a drift,
    // so it has to read 0 here.
    EXPECT_EQ(w.prefs().get_int(keys::DRIFT_START), 0) << "straight-line driving is not drifting";
    c.throttle_input = 1;
    c.steer_input = 0.6f;
    c.handbrake_input = 1;
    int first = -1, drifting_frames = 0;
    for (int i = 0; i < 90; ++i) {
        // The handbrake is on for frames 0 to 35, which is 0.6 seconds. After that only throttle
        // and steering keep the slide going.
        if (i == 36) c.handbrake_input = 0;
        w.frames(1);
        if (w.prefs().get_int(keys::DRIFT_START) == 1) {
            if (first < 0) first = i;
            ++drifting_frames;
        }
    }
    ASSERT_GE(first, 0) << "the handbrake turn never counted as a drift";
    // The flag must come up while the handbrake is on or within four frames of its release at
    // frame 36.
    EXPECT_LT(first, 40);
    // Held through the slide, not a flicker.
    EXPECT_GT(drifting_frames, 45);
}

TEST_F(VehicleHooksTest, SimulatorGentleCurveIsNotADrift) {
    // The mode is the same as in the drift test but the behaviour setting is left alone, so a
    // raised flag could not be put down to the Drift preset.
    w.prefs().set_int(keys::MODE_TYPE, 1);
    auto& c = car();
    drive_to(c, 60);
    c.throttle_input = 0.4f;
    c.steer_input = 0.2f;
    int raised = 0;
    engine::Vec3 start_forward = c.object().transform().forward();
    for (int i = 0; i < 180; ++i) {
        w.frames(1);
        // Adding up the flag over all 180 frames means that a single raised frame is enough to
        // fail the test.
        raised += w.prefs().get_int(keys::DRIFT_START);
    }
    EXPECT_EQ(raised, 0);
    // It did go round the curve.
    EXPECT_LT(engine::dot(start_forward, c.object().transform().forward()), 0.95f);
}

// Out of drift behaviour no car drifts: a flag left up by an earlier slide is lowered, once, and
// then left alone, so it cannot pay coins for a car that stands still.
TEST_F(VehicleHooksTest, DriftFlagIsLoweredOutsideDriftMode) {
    struct Case {
        int mode;
        // Only zero or more than zero matters, as the check compares the two signs: the 1 for mode
        // 1 also accepts ten writes in ten frames.
        int writes_after_lowering;  // writes of the flag once it reads 0
    };
    for (Case k : {Case{0, 0}, Case{2, 0}, Case{1, 1}}) {
        SCOPED_TRACE(k.mode);
        w.prefs().set_int(keys::MODE_TYPE, k.mode);
        // Raised before the car is built, so that the second of settling inside car() is what has
        // to lower it.
        w.prefs().set_int(keys::DRIFT_START, 1);
        auto& c = car();
        // A stopped car does not drift.
        EXPECT_EQ(w.prefs().get_int(keys::DRIFT_START), 0);
        int writes = 0;
        // Attached only after the flag has been lowered, so the lowering write is not counted. The
        // listener hears other keys too and adds 1 just for this one.
        w.prefs().set_write_listener([&](std::string_view key) { writes += key == keys::DRIFT_START; });
        w.frames(10);
        // The listener holds a reference to writes, which ends with this pass of the loop, so it
        // must be taken off before then.
        w.prefs().set_write_listener(nullptr);
        // Drift behaviour publishes the flag every step; the others leave a lowered flag alone.
        EXPECT_EQ(writes > 0, k.writes_after_lowering > 0);
        // The next case builds its car at the same position, so this one is removed and a frame is
        // run first.
        w->destroy(c.object());
        w.frames(1);
    }
}

TEST_F(VehicleHooksTest, ReversingPublishesPositiveSpeedAndAirborneFlag) {
    auto& c = car();
    EXPECT_EQ(w.prefs().get_int(keys::Car_FallDown), 0);
    c.semi_automatic_gear = true;
    c.change_gear(-1);
    // The gearbox needs time to engage reverse before the throttle is applied.
    w.run_for(0.5);
    c.throttle_input = 0.5f;
    // speed() has no sign, so it can be used as the limit while the car rolls backwards.
    // forward_speed() is negative at the same moment: about 10 against -10.
    for (int i = 0; i < 600 && c.speed() < 10; ++i) w.frames(1);
    w.frames(1);
    EXPECT_LT(c.forward_speed(), -9);
    EXPECT_NEAR(w.prefs().get_float(keys::CAR_SPEED_CHK), c.speed(), 1.0f);
    EXPECT_GT(w.prefs().get_float(keys::CAR_SPEED_CHK), 9);
    // Lifted off the ground, one wheel without contact is enough.
    c.object().transform().set_position(c.object().transform().position() + engine::Vec3{0, 3, 0});
    // The lift only moves the transform. A frame has to run before the wheels are found to be
    // without contact and the key is written.
    w.frames(1);
    EXPECT_EQ(w.prefs().get_int(keys::Car_FallDown), 1);
}

TEST_F(VehicleHooksTest, CameraViewChangesWrapAndSkipMissingViews) {
    auto& c = car(false);
    engine::Object& cam = w->create_object("Main Camera");
    cam.add_component<engine::Camera>();
    auto& vc = cam.add_component<vehicle::VehicleCamera>();
    // Set before the camera wakes, because the first value written to the key is the mode it wakes
    // with.
    vc.camera_mode = 5;
    vc.player_car = &c;
    // Wakes the camera without running a frame. The first write can then be seen as 5 before the
    // next frame skips that view.
    w->wake_pending();
    EXPECT_EQ(w.prefs().get_int(keys::CAM_VIEW), 5) << "written when the camera wakes";
    w.frames(1);
    // No roadside marker: the view passes over 5 and wraps round.
    EXPECT_EQ(vc.camera_mode, 0);
    EXPECT_EQ(w.prefs().get_int(keys::CAM_VIEW), 0);
    // Rebuild with markers but without the hood marker.
    w->destroy(c.object());
    w.frames(1);
    auto& c2 = car(true);
    w->find("Hood Camera")->set_active(false);
    vc.player_car = &c2;
    vc.camera_mode = 0;
    // Cleared so that lines logged in the first half cannot satisfy the checks below.
    engine::debug_log().clear_captured();
    // The change steps from 0 to 1, and the frames that follow move on to 3, the first view that
    // holds without the hood marker.
    vc.change_camera();
    w.frames(2);
    EXPECT_EQ(vc.camera_mode, 3);
    EXPECT_EQ(w.prefs().get_int(keys::CAM_VIEW), 3);
    EXPECT_TRUE(engine::debug_log().contains("Camera View :1"));
    EXPECT_TRUE(engine::debug_log().contains("Camera View :3"));
    vc.camera_mode = 5;
    // No frame runs between this call and the check: the wrap from 5 to 0 reaches the key within
    // the call itself.
    vc.change_camera();
    EXPECT_EQ(w.prefs().get_int(keys::CAM_VIEW), 0);
}

TEST_F(VehicleHooksTest, GearToggleAndResetDriveTheGearboxAndIndicators) {
    auto& c = car();
    engine::Object& gear = w->create_object("Gear");
    gear.add_component<engine::Button>();
    auto& bar = gear.add_component<engine::Scrollbar>();
    auto& dash = gear.add_component<game::DashboardButton>(vehicle::DashboardButton::Kind::Gear);
    engine::Object& fwd = w->create_object("Forward");
    engine::Object& rev = w->create_object("Reverse");
    // The order matters, as gearDirection follows it: 0 shows the first object and 1 the second.
    dash.GRAR_BTN = {&fwd, &rev};
    w.frames(1);
    EXPECT_EQ(w.prefs().get_int(keys::EnginSTART_STOP), 1);
    EXPECT_TRUE(fwd.active_self());
    EXPECT_FALSE(rev.active_self());

    gear.get_component<engine::Button>()->click();
    EXPECT_EQ(dash.gearDirection, 1);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    EXPECT_TRUE(rev.active_self());
    EXPECT_FALSE(fwd.active_self());
    // The indicators and the bar change at the click, while the gearbox takes time to follow, so
    // the gear is read only after half a second.
    w.run_for(0.5);
    EXPECT_EQ(c.current_gear(), -1);
    EXPECT_TRUE(c.semi_automatic_gear);

    dash.BT_GEAR();
    w.run_for(0.5);
    EXPECT_EQ(dash.gearDirection, 0);
    EXPECT_EQ(c.current_gear(), 0);
    EXPECT_TRUE(fwd.active_self());

    // Back into reverse, so that the reset has something to undo.
    dash.BT_GEAR();
    w.run_for(0.5);
    dash.Default_Gear_On_Reset();
    w.run_for(0.5);
    EXPECT_EQ(dash.gearDirection, 0);
    EXPECT_FLOAT_EQ(bar.value(), 0);
    EXPECT_EQ(c.current_gear(), 0);

    // Dragging the bar changes the gear but leaves the indicators.
    bar.set_value(1);
    // The gear follows the bar's value, but the indicators are switched by the toggle. The forward
    // one therefore stays lit while the car is in reverse.
    w.run_for(0.5);
    EXPECT_EQ(c.current_gear(), -1);
    EXPECT_TRUE(fwd.active_self());
}

TEST_F(VehicleHooksTest, EngineButtonStopsAndRestartsTheEngine) {
    auto& c = car();
    engine::Object& o = w->create_object("Engine");
    auto& b = o.add_component<engine::Button>();
    o.add_component<game::DashboardButton>(vehicle::DashboardButton::Kind::EngineStart);
    w.frames(1);
    ASSERT_TRUE(c.engine_running());
    b.click();
    EXPECT_EQ(w.prefs().get_int(keys::EnginSTART_STOP), 0);
    EXPECT_FALSE(c.engine_running());
    // The key reads 1 at once, ahead of the engine. The engine is still off after 0.5 seconds and
    // running after 1.2.
    b.click();
    EXPECT_EQ(w.prefs().get_int(keys::EnginSTART_STOP), 1);
    w.run_for(0.5);
    EXPECT_FALSE(c.engine_running()) << "a start takes about a second";
    w.run_for(0.7);
    EXPECT_TRUE(c.engine_running());
}

// Every slot is filled, so a count of zero plays cannot come from a missing clip. The distinct
// names let the test tell the crash and the skid apart.
vehicle::VehicleSounds silent_sounds() {
    auto clip = [](const char* n) { return engine::AudioClip::silent(n, 0.5f); };
    vehicle::VehicleSounds s;
    s.engine_on = clip("on");
    s.engine_off = clip("off");
    s.idle = clip("idle");
    s.engine_start = clip("start");
    s.reversing = clip("reverse");
    s.gear_shift = clip("gear");
    s.turbo = clip("turbo");
    s.blow_off = clip("blow");
    s.nitro = clip("nitro");
    s.crash = clip("crash");
    s.skid = clip("skid");
    return s;
}

TEST_F(VehicleHooksTest, CarSoundSwitchSilencesEveryCarSound) {
    for (int switch_value : {1, 0}) {
        SCOPED_TRACE(switch_value);
        // Here 1 silences the car and 0 lets it sound. The key is set before the car is built, and
        // each pass has a new car, so play counts start afresh.
        w.prefs().set_int(keys::CAR_SOUND, switch_value);
        auto& c = car(true, silent_sounds());
        c.use_nitro = true;
        engine::Object& wall = w->create_object("Wall");
        wall.transform().set_position(c.object().transform().position() + engine::Vec3{0, 1, 70});
        wall.add_component<engine::BoxCollider>(engine::Vec3{30, 2, 1});
        // Launch with wheelspin and nitro, shift up, hit the wall, skid with the handbrake, reverse.
        c.throttle_input = 1;
        c.boost_input = 2.5f;
        w.run_for(2.0);
        c.boost_input = 1;
        w.run_for(4.0);
        // The crash has happened by now. With the wall gone the car has room to skid.
        w->destroy(wall);
        c.handbrake_input = 1;
        c.steer_input = 1;
        w.run_for(2.0);
        c.handbrake_input = 0;
        c.steer_input = 0;
        c.throttle_input = 0;
        c.kill_engine();
        c.start_engine();
        c.semi_automatic_gear = true;
        c.change_gear(-1);
        // Covers both the restart, which takes about a second, and the shift into reverse before
        // the throttle goes on.
        w.run_for(1.5);
        c.throttle_input = 1;
        w.run_for(1.0);
        unsigned plays = 0;
        for (engine::AudioSource* s : c.sound_sources()) plays += s->play_count();
        if (switch_value != 0) {
            EXPECT_EQ(plays, 0u);
        } else {
            EXPECT_GT(plays, 5u);
            auto played = [&](const engine::AudioSource* s) { return s && s->play_count() > 0; };
            auto sources = c.sound_sources();
            // Engine and gear sounds alone could bring the total above 5, so the crash and the
            // skid are looked for by clip name.
            EXPECT_TRUE(std::any_of(sources.begin(), sources.end(),
                                    [&](auto* s) { return played(s) && s->clip()->name == "crash"; }));
            EXPECT_TRUE(std::any_of(sources.begin(), sources.end(),
                                    [&](auto* s) { return played(s) && s->clip()->name == "skid"; }));
        }
        w->destroy(c.object());
        w.frames(1);
    }
}

TEST_F(VehicleHooksTest, SteeringWidgetsPublishTheirAngles) {
    auto& c = car();
    settings().use_steering_wheel = true;
    engine::Object& wheel_obj = w->create_object("Steering Wheel");
    auto& wheel = wheel_obj.add_component<vehicle::SteeringWheelWidget>();
    w.frames(1);
    w->input().touch_down(3, {100, 500});
    // The grab names the same finger, 3, as the touch, which ties the later moves and the release
    // of that finger to the wheel.
    wheel.grab(3, {100, 500});
    w->input().touch_move(3, {1100, 500});
    w.frames(1);
    EXPECT_FLOAT_EQ(wheel.angle(), 450);
    EXPECT_FLOAT_EQ(w.prefs().get_float(keys::STEER_ANGLE), 450);
    // The wheel turns against the positive z direction, so 450 degrees is -450, which reads as 270
    // once brought into 0 to 360.
    EXPECT_NEAR(wheel_obj.transform().local_euler_angles().z, 360 - 450 + 360, 0.01f);
    w->input().touch_up(3, {1100, 500});
    w.run_for(1.0);
    EXPECT_FLOAT_EQ(wheel.angle(), 0) << "springs back when released";

    // Turned off so that the key now carries the driver's angle, about 35 degrees at full steer,
    // and not the wheel's.
    settings().use_steering_wheel = false;
    engine::Object& driver = w->create_object("Driver", &c.object());
    auto& anim = driver.add_component<vehicle::DriverAnimation>();
    c.steer_input = 1;
    w.run_for(2.0);
    EXPECT_NEAR(anim.smoothed_input(), 1, 0.01f);
    EXPECT_NEAR(w.prefs().get_float(keys::STEER_ANGLE), 35, 0.5f);
}

TEST_F(VehicleHooksTest, WheelSmokeTakesTheGroundColourOnceAfterEachRaise) {
    // A grass field under the car.
    engine::Object& grass = w->create_object("Grass");
    // The grass top lies at y = 0.05, slightly above the asphalt, so the wheels rest on grass. It
    // is placed before the car, which settles onto it.
    grass.transform().set_position({0, -0.45f, -1300});
    grass.add_component<engine::BoxCollider>(engine::Vec3{40, 1, 40}).set_material(ground_material("Grass"));
    auto& c = car();
    engine::Object& smoke = w->create_object("Smoke", &c.object());
    auto& ps = smoke.add_component<engine::ParticleSystem>();
    auto& holder = c.object().add_component<game::Wheel_Smoke_Manage>();
    holder.WheelSmoke_arr = {&smoke};
    // Raised once the smoke holder is in place, as the flag may have been used up by the frames
    // run inside car().
    game::Vehicle_Hooks::Skid_Smoke_Color = true;
    w.frames(2);
    const auto* grass_ground = settings().ground("Grass");
    ASSERT_NE(grass_ground, nullptr);
    EXPECT_EQ(ps.start_color, grass_ground->smoke_color);
    EXPECT_FALSE(game::Vehicle_Hooks::Skid_Smoke_Color);
    // A colour the ground would not give, so any further recolouring in the next five frames would
    // show.
    ps.start_color = {1, 0, 1, 1};
    w.frames(5);
    EXPECT_EQ(ps.start_color, (engine::Color{1, 0, 1, 1})) << "only once per raise";
    game::Vehicle_Hooks::Skid_Smoke_Color = true;
    w.frames(1);
    EXPECT_EQ(ps.start_color, grass_ground->smoke_color);
}

}  // namespace
