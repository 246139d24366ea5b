/*
 * Wires a whole level together in SetUp without running a frame, so a test can still change
 * preferences or remove objects before the controller reads them. Static level fields are cleared
 * at both ends of a test, since they survive the world. Named templates supply the cars, named
 * markers supply the places, and the controller joins the two in its start step. Helpers then
 * fetch the spawned car, give it a speed or look at panels and volume.
 */
#pragma once
// A small level scene for the level controller's tests: flat ground, the three start points, two
// test car templates with their recovery, the "SOUND" object, the panels and buttons the
// controller drives, a follow camera and the level clock. Nothing starts until `start()`.

#include <gtest/gtest.h>

#include <string>

#include "game/audio/Sound_Manager.hpp"
#include "game/front_end/RateUS_Share.hpp"
#include "game/front_end/Scale_Animation.hpp"
#include "game/level/Car_Reset.hpp"
#include "game/level/Level_Clock.hpp"
#include "game/level/PlayArea.hpp"
#include "game/props/Suspence.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "support/test_car.hpp"
#include "support/test_world.hpp"

namespace testing_support {

// The pointers held here borrow components that live in w, so a test must not use them after it
// destroys their objects or loads another scene.
class PlayAreaFixture : public ::testing::Test {
protected:
    using Vec3 = engine::Vec3;

    // `frame_seconds`: the length of each frame of the world's clock (physics steps stay at 1/60 s).
    explicit PlayAreaFixture(float frame_seconds = 1.0f / 60.0f) : w(frame_seconds) {}

    // Where the three start points stand; "CAR_RESET_POS" is also the reset marker.
    static constexpr Vec3 kStart{0, 0.3f, 0}, kStart1{30, 0.3f, 0}, kStart2{-30, 0.3f, 0};

    void SetUp() override {
        clear_level_state();
        // One physics step per frame: a speed set between frames is the speed the car reads.
        w->time().set_fixed_delta_time(1.0f / 60.0f);
        w->service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::External;
        // A value other than 1 lets a test tell a restored listener volume from one that was
        // simply left at full.
        w.prefs().set_float(game::keys::SOUND_VOLUME, 0.6f);
        w.prefs().set_float(game::keys::MUSIC_VOLUME, 1.0f);
        // Car numbers count from 1, so this selects the first entry of Selected_Car.
        w.prefs().set_int(game::keys::SELECTED_CAR_INDEX, 1);
        w.prefs().set_int(game::keys::LVL_NO, 3);
        w.prefs().set_int(game::keys::LVL_COMPLETED, 3);
        // The scene-change buttons need a registered target; this one builds a single object and
        // nothing more.
        w->scenes().register_scene("Loading", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                   world.create_object("Loading screen");
                                               }});

        engine::Object& ground = w->create_object("Ground");
        // The box is 1 high, so a centre at -0.5 puts its top at y 0, just below the start points
        // at 0.3.
        ground.transform().set_position({0, -0.5f, 0});
        ground.add_component<engine::BoxCollider>(Vec3{400, 1, 400});
        marker("CAR_RESET_POS", kStart);
        marker("CAR_RESET_POS_1", kStart1);
        marker("CAR_RESET_POS_2", kStart2);
        for (int n : {1, 2})
            w->templates().add("Car_" + std::to_string(n), [n](engine::World& world) -> engine::Object& {
                // The builder runs when a car is spawned, long after the loop has ended, which is
                // why n is captured by value.
                auto& car = build_test_car(world);
                car.object().set_name("Car " + std::to_string(n));
                // Control is off in the template, so a car that can be driven after the start step
                // was enabled by the controller.
                car.can_control = false;
                car.object().add_component<game::Car_Reset>();
                return car.object();
            });

        engine::Object& cam = w->create_object("Main Camera");
        camera = &cam.add_component<vehicle::VehicleCamera>();
        build_sound();

        engine::Object& ctrl = w->create_object("PlayArea");
        area = &ctrl.add_component<game::PlayArea>();
        // These must match the template names registered above, because the controller spawns by
        // name.
        area->Selected_Car = {"Car_1", "Car_2"};
        // Panels are created inactive, so a visible one has been opened by the controller.
        area->LVL_Complete_Can = &panel("LVL_Complete_Can");
        area->LVL_Failed_Can = &panel("LVL_Failed_Can");
        area->Pause_Can = &panel("Pause_Can");
        area->RateUS_Can = &panel("RateUS_Can");
        area->Mode_Type = &w->create_object("Mode_Type").add_component<engine::RawImage>();
        // The order carries meaning: index 0 is shown for the simulator and index 1 for drift.
        area->Mode_Img = {std::make_shared<engine::Texture>(), std::make_shared<engine::Texture>()};
        area->DoubleCash_BT = &button("DoubleCash_BT", true);
        area->WatchVideo_BT = &button("WatchVideo_BT", true);
        // Built by hand instead of with button(), because the tests also check whether the
        // button's image receives touches.
        engine::Object& nitro = w->create_object("Nitro_BT");
        nitro.add_component<engine::Image>();
        area->Nitro_BT = &nitro.add_component<engine::Button>();
        // The order is fixed: up at 0, down at 1 and middle at 2. The suspension test relies on
        // these indices.
        for (const char* name : {"Susp_Up", "Susp_Down", "Susp_Middle"}) area->Suspencen_BT.emplace_back(&button(name));
        area->LVL_NO_TXT = &label("LVL_NO_TXT");
        area->Time_TXT = &label("Time_TXT");
        area->LVLCoin_TXT = &label("LVLCoin_TXT");
        area->CarReset_TXT = &label("CarReset_TXT");
        area->LVLComp_Time_TXT = &label("LVLComp_Time_TXT");
        area->LVLComp_TotalCoin_TXT = &label("LVLComp_TotalCoin_TXT");
        area->LVLComp_Track_TXT = &label("LVLComp_Track_TXT");
        area->LVLFail_Track_TXT = &label("LVLFail_Track_TXT");

        clock = &w->create_object("Level_Clock").add_component<game::Level_Clock>();
        // The clock needs the controller it belongs to, so area has to exist before this link is
        // made.
        clock->playArea = area;
    }
    void TearDown() override { clear_level_state(); }

    static void clear_level_state() {
        game::PlayArea::CHK_LEVEL_Complete = 0;
        game::PlayArea::CHK_GameOver = 0;
        game::PlayArea::LVL_Coin = 0;
        // Differs from the 520 that the start step writes, so a test that sees about 520 knows the
        // step ran.
        game::PlayArea::timeLeft = 300;
        game::PlayArea::Total_LVL_Coin = 0;
        // None of the suspension buttons sets 0.2, so each press produces a visible change.
        game::Suspence::Susp_Front = 0.2f;
    }

    // Runs the level's first frame (the controller's start step) and lets the car settle.
    void start(double settle_seconds = 1.0) {
        w.frames(1);
        w.run_for(settle_seconds);
    }
    // Call it only after the start step has spawned a car, since the result is dereferenced even
    // when the check fails. A test that expects no car asks area->player_car() instead.
    vehicle::VehicleController& car() {
        vehicle::VehicleController* c = area->player_car();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Gives the car a speed along its heading for one frame, so it reads that speed after it.
    void roll_at(vehicle::VehicleController& c, float kmh) {
        // Converts km/h to m/s: 20 km/h becomes about 5.56 m/s. It replaces the whole velocity, so
        // any sideways or falling motion is dropped too.
        c.body()->set_velocity(c.object().transform().forward() * (kmh / 3.6f));
        w->step_frame();
    }
    float listener() { return w->audio().listener_volume(); }
    // An empty reference or a destroyed panel counts as not shown.
    bool shown(const engine::Ref<engine::Object>& panel) { return panel && panel->active_self(); }
    // Works only for buttons made with pulsing set to true; any other button has no such component
    // to dereference.
    game::Scale_Animation& pulse(engine::Button* b) { return *b->object().get_component<game::Scale_Animation>(); }

    engine::Object& marker(const char* name, Vec3 at) {
        engine::Object& o = w->create_object(name);
        o.transform().set_position(at);
        return o;
    }
    engine::Object& panel(const char* name) {
        engine::Object& o = w->create_object(name);
        // Hidden from the moment it is made, before a frame can run.
        o.set_active(false);
        return o;
    }
    engine::Button& button(const char* name, bool pulsing = false) {
        engine::Object& o = w->create_object(name);
        if (pulsing) o.add_component<game::Scale_Animation>();
        return o.add_component<engine::Button>();
    }
    engine::Text& label(const char* name) { return w->create_object(name).add_component<engine::Text>(); }

    // The surviving sound object with silent clips, as the menu scene builds it.
    void build_sound() {
        engine::Object& o = w->create_object("SOUND");
        sound = &o.add_component<game::Sound_Manager>();
        o.add_component<game::RateUS_Share>();
        // Puts every source on the one sound object. It captures o by reference, which holds
        // because it is only called inside this function.
        auto src = [&o](const char* name, float len, bool loop = false) {
            return &o.add_component<engine::AudioSource>(engine::AudioClip::silent(name, len), 1.0f, loop, false);
        };
        sound->BG_Sound = src("menu", 8, true);
        sound->BT_Sound = src("click", 0.5f);
        sound->BT_Sound_2 = src("alert", 0.5f);
        sound->LVL_Complete = src("complete", 1);
        sound->GAME_OVER = src("over", 1);
        sound->CarHorn = src("horn", 1);
        // The source begins without a clip; the level's track is offered in the list on the next
        // line.
        sound->Playarea_BG = &o.add_component<engine::AudioSource>(nullptr, 1.0f, true);
        sound->Playarea_Clip = {engine::AudioClip::silent("level", 30)};
    }

    TestWorld w;
    game::PlayArea* area = nullptr;
    game::Level_Clock* clock = nullptr;
    game::Sound_Manager* sound = nullptr;
    vehicle::VehicleCamera* camera = nullptr;
};

}  // namespace testing_support
