// The level controller: level start, pause, scene changes, behaviour, suspension, horn, rate
// dialog, the two end sequences and car recovery.
#include "game/level/PlayArea.hpp"

#include <algorithm>

#include "game/ads/AdsController.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/front_end/RateUS_Share.hpp"
#include "game/front_end/Scale_Animation.hpp"
#include "game/level/Car_Reset.hpp"
#include "game/level/DashboardButton.hpp"
#include "game/props/Suspence.hpp"
#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/purse.hpp"
#include "game/saved_state/scene_names.hpp"
#include "game/saved_state/stored_index.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/prefs/preference_value.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace game {

// These are static, so their values outlive the component and carry over from one level to the
// next until start() puts each back. Code anywhere in the level can read or raise them without
// holding a reference to the controller.
int PlayArea::CHK_LEVEL_Complete = 0;
int PlayArea::CHK_GameOver = 0;
int PlayArea::LVL_Coin = 0;
float PlayArea::timeLeft = 300;
int PlayArea::Total_LVL_Coin = 0;
std::string PlayArea::Fail_Reason;

// Only records the loss; the failed screen comes from GameOver(), which the caller runs. With the
// flag already 1 a second cause is dropped: falling in the water and then running out of time
// still reads "FELL IN THE WATER". A flag raised without any reason still accepts the first one
// given.
void PlayArea::Fail(const std::string& reason) {
    if (CHK_GameOver == 0 || Fail_Reason.empty()) Fail_Reason = reason;
    CHK_GameOver = 1;
}

namespace {

constexpr float kStartTime = 520;
// Start value of the stored reset count, which RESET_CAR() spends one at a time.
constexpr int kCountedResets = 3;
// On this level BT_Next() raises the home flag and leaves the level number as it is.
constexpr int kLastLevel = 10;
// A continue with 30 seconds or less on the clock sets it to 60; with 31 left it stays at 31.
constexpr float kContinueTopUpBelow = 30;
constexpr float kContinueTime = 60;
// The start points, by the number drawn: 0, 1, 2.
constexpr const char* kStartPoints[] = {"CAR_RESET_POS_2", "CAR_RESET_POS_1", "CAR_RESET_POS"};

void show(engine::Object* panel, bool on) {
    if (panel) panel->set_active(on);
}

// Can be null, so callers test the result before using it.
AdsController* ads() {
    return AdsController::instance.get();
}

// A car the player drives: only those are frozen, reset or held on the brakes.
bool controllable(vehicle::VehicleController* car) {
    // A null entry counts as not controllable, so the loops below can dereference the car after
    // this test.
    return car && car->can_control;
}

// A kinematic body no longer answers to forces, which holds the car in place during a pause. A car
// without a body is skipped.
void set_kinematic(vehicle::VehicleController& car, bool on) {
    if (engine::Rigidbody* body = car.body()) body->set_is_kinematic(on);
}

void stop_pulse(engine::Button* button) {
    if (!button) return;
    if (auto* pulse = button->object().get_component<Scale_Animation>()) pulse->Scale_Ani_Stop();
}

}  // namespace

// Runs before the course chooser, so the time and coin values set here are only placeholders that
// it replaces. The car has to be spawned before the controller list is built, or the list would
// lack the player's car.
void PlayArea::start() {
    world().set_sleep_timeout(-1);
    world().time().set_time_scale(1);
    // The master volume comes back whatever the music switch says (the loading scene only
    // raises it when music is on).
    world().audio().set_listener_volume(prefs().get_float(keys::SOUND_VOLUME));
    if (AdsController* a = ads()) a->HideBanner_ADS();
    // The car sound switch is a working copy of the player's sound setting, taken afresh here and
    // again on a continue.
    prefs().set_int(keys::CAR_SOUND, prefs().get_int(keys::SOUND));
    Sound_Manager* sound = Sound_Manager::on_sound_object(*this);
    // The music setting is inverted: 0 means music is on.
    if (prefs().get_int(keys::MUSIC) == 0 && sound) sound->PlayareaBG_Sound();

    CHK_LEVEL_Complete = 0;
    CHK_GameOver = 0;
    Fail_Reason.clear();
    CHK_ALERT_OPEN = 0;
    prefs().set_int(keys::Car_RESET_3TIME, kCountedResets);
    // The drift flag is stored: the last level's slide must not count on in this one.
    prefs().set_int(keys::DRIFT_START, 0);
    Total_LVL_Coin = 0;
    LVL_Coin = 0;
    timeLeft = kStartTime;
    timeCount = 0;

    // The car the garage chose when the player owns it, else car 1.
    const int n = driven_car(prefs());
    const int pick = world().random().range(0, 3);
    // If the drawn start point is not in the scene, no car is spawned here and player_car() stays
    // null.
    if (engine::Object* point = find(kStartPoints[pick])) spawn_car(n, *point);

    // Collected after the spawn so the new car is included, and sorted by object serial so the
    // order does not depend on how the world lists its controllers.
    carControllers.clear();
    auto cars = world().live_copy<vehicle::VehicleController>();
    std::sort(cars.begin(), cars.end(),
              [](const auto* a, const auto* b) { return a->object().serial() < b->object().serial(); });
    for (vehicle::VehicleController* c : cars) carControllers.emplace_back(c);

    show_mode(prefs().get_int(keys::MODE_TYPE) != 0);

    // The driven car's nitro.
    const int owner = driven_car(prefs());
    const bool nitro = prefs().get_int(car_key(owner, keys::suffix::NITRO_BUY)) == 1;
    if (Nitro_BT) {
        // Both switches follow ownership: without the nitro the button cannot be pressed and its
        // image takes no touches either.
        Nitro_BT->set_interactable(nitro);
        if (auto* img = Nitro_BT->object().get_component<engine::Image>()) img->set_receives_touches(nitro);
    }

    // Starting from 0, two level starts raise the count to 1 and 2, and the third finds 2, zeroes
    // it and requests the dialog. LVL_Complete() adds to the same count, so finished levels bring
    // the request sooner. Once RATE_CLICK is set the count still grows, but nothing is requested.
    if (prefs().get_int(keys::RATE_CLICK) != 0 || prefs().get_int(keys::RATE_ALERT_OPEN) < 2) {
        prefs().set_int(keys::RATE_ALERT_OPEN, prefs().get_int(keys::RATE_ALERT_OPEN) + 1);
    } else {
        prefs().set_int(keys::RATE_ALERT_OPEN, 0);
        prefs().set_int(keys::RateUS_Dialog_Open, 1);
    }
}

// Gives up quietly when there is no template list, the template cannot be built or the result has
// no vehicle controller; in those cases player_car_ is not updated.
void PlayArea::spawn_car(int n, engine::Object& point) {
    if (Selected_Car.empty()) return;
    // A number outside the list (a garage never opened) drives car 1.
    const std::size_t index =
        n >= 1 && n <= static_cast<int>(Selected_Car.size()) ? static_cast<std::size_t>(n - 1) : 0;
    engine::Object* made = world().templates().instantiate(Selected_Car[index]);
    if (!made) return;
    made->transform().set_position(point.transform().position());
    made->transform().set_rotation(point.transform().rotation());
    auto* car = made->get_component<vehicle::VehicleController>();
    if (!car) return;
    // This flag is what controllable() looks at: without it the car would be left out of pausing
    // and resets.
    car->can_control = true;
    player_car_ = car;
    // Only the first camera found is given the car.
    auto cameras = world().find_all_components<vehicle::VehicleCamera>();
    if (!cameras.empty()) cameras.front()->set_player_car(car);
}

vehicle::VehicleController* PlayArea::player_car() const {
    return player_car_.get();
}

// Changes the vehicle settings shared through the world, not one car, and does not store the
// choice; BT_Mode_Change() does that. With too few icons the picture stays as it was while the
// behaviour still changes.
void PlayArea::show_mode(bool drift) {
    world().service<vehicle::VehicleSettings>().behavior =
        drift ? vehicle::Behavior::Drift : vehicle::Behavior::Simulator;
    const std::size_t icon = drift ? 1 : 0;
    if (Mode_Type && icon < Mode_Img.size()) Mode_Type->set_texture(Mode_Img[icon]);
}

void PlayArea::restore_audio() {
    world().audio().set_listener_volume(prefs().get_float(keys::SOUND_VOLUME));
}

// ---- pause and scene changes ----

void PlayArea::BT_Pause() {
    BT_Sound();
    // The time scale is left alone here. The level is held by the alert flag and by making the
    // player's cars kinematic, so BT_Resume() has to undo both as well as this mute.
    world().audio().set_listener_volume(0);
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this))
        if (sound->Playarea_BG) sound->Playarea_BG->set_volume(0);
    CHK_ALERT_OPEN = 1;
    for (vehicle::VehicleController* car : carControllers)
        if (controllable(car)) set_kinematic(*car, true);
    show(Pause_Can, true);
    if (AdsController* a = ads()) {
        a->Show_Banner_ADS();
        a->ShowInterstitial();
    }
}

void PlayArea::BT_Resume() {
    // Comes before the click sound, which would otherwise play at zero volume.
    restore_audio();
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this)) sound->PlayareaBG_Sound();
    BT_Sound();
    CHK_ALERT_OPEN = 0;
    for (vehicle::VehicleController* car : carControllers)
        if (controllable(car)) set_kinematic(*car, false);
    show(Pause_Can, false);
    if (AdsController* a = ads()) a->HideBanner_ADS();
}

void PlayArea::BT_Restart() {
    BT_Sound();
    world().time().set_time_scale(1);
    world().scenes().load(scenes::way(scenes::PlayArea_Final, scenes::Exit::Restart));
}

void PlayArea::BT_Home() {
    BT_Sound();
    world().time().set_time_scale(1);
    if (AdsController* a = ads()) a->ShowInterstitial();
    prefs().set_int(keys::CHK_HOME, 1);
    world().scenes().load(scenes::way(scenes::PlayArea_Final, scenes::Exit::Level_Home));
}

void PlayArea::BT_Next() {
    BT_Sound();
    // Shows the rate dialog in place of the next level. The count is zeroed first, so pressing
    // Next again passes this test and loads the scene.
    if (prefs().get_int(keys::RATE_CLICK) == 0 && prefs().get_int(keys::RATE_ALERT_OPEN) >= 3) {
        prefs().set_int(keys::RATE_ALERT_OPEN, 0);
        BT_RateUS_Open();
        return;
    }
    // Level 4 stores 5 and moves on; level 10 keeps its number and raises the same home flag as
    // BT_Home(). Both leave by the Next exit.
    const int level = prefs().get_int(keys::LVL_NO);
    if (level == kLastLevel)
        prefs().set_int(keys::CHK_HOME, 1);
    else
        prefs().set_int(keys::LVL_NO, level + 1);
    world().scenes().load(scenes::way(scenes::PlayArea_Final, scenes::Exit::Next));
}

void PlayArea::BT_Mode_Change() {
    BT_Sound();
    // True when the stored mode is simulator (0), since the press switches to the other one.
    // Storing it lets the next start() open in the same mode.
    const bool drift = prefs().get_int(keys::MODE_TYPE) == 0;
    prefs().set_int(keys::MODE_TYPE, drift ? 1 : 0);
    // Leaving drift ends any slide being counted.
    if (!drift) prefs().set_int(keys::DRIFT_START, 0);
    show_mode(drift);
}

// ---- suspension and horn ----

void PlayArea::set_suspension(std::size_t pressed, float travel) {
    BT_Sound();
    // The three buttons act as one choice: the pressed one is disabled and the others are enabled
    // again. The index must match the order of Suspencen_BT, which is up, down, middle and not by
    // height.
    for (std::size_t i = 0; i < Suspencen_BT.size(); ++i)
        if (engine::Button* b = Suspencen_BT[i]) b->set_interactable(i != pressed);
    Suspence::Susp_Front = travel;
}

void PlayArea::BT_Susp_Up() {
    set_suspension(0, 0.5f);
}
void PlayArea::BT_Susp_Down() {
    set_suspension(1, 0.15f);
}
void PlayArea::BT_Susp_Middle() {
    set_suspension(2, 0.3f);
}

void PlayArea::BT_CarHorn_Down() {
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this)) {
        sound->CarHorn_Sound();
        // The loop keeps the horn sounding for as long as the button is held; BT_CarHorn_UP()
        // clears it without asking for a stop.
        if (sound->CarHorn) sound->CarHorn->set_loop(true);
    }
}

void PlayArea::BT_CarHorn_UP() {
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this))
        if (sound->CarHorn) sound->CarHorn->set_loop(false);
}

// ---- rate dialog and interface sounds ----

void PlayArea::BT_RateUS_Open() {
    BT_Alert_Sound();
    show(RateUS_Can, true);
}

void PlayArea::BT_RateUS_YES() {
    BT_Sound();
    show(RateUS_Can, false);
    if (engine::Object* sound = find("SOUND"))
        if (auto* rate = sound->get_component<RateUS_Share>()) rate->User_RateUS_Click();
}

// Stores nothing, so the dialog can come back once the count has built up again.
void PlayArea::BT_RateUS_Later() {
    BT_Sound();
    show(RateUS_Can, false);
}

void PlayArea::BT_RateUS_Never() {
    BT_Sound();
    show(RateUS_Can, false);
    // Blocks both ways to the dialog, the request in start() and the one in BT_Next().
    prefs().set_int(keys::RATE_CLICK, 1);
}

void PlayArea::BT_Sound() {
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this)) sound->BT_CLICK_Sound();
}

void PlayArea::BT_Alert_Sound() {
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this)) sound->Alert_Open_Sound();
}

// ---- end sequences ----

// Faded, not cut: a level that ends (won or lost) takes its music down over the sound manager's
// fade rather than in one click.
void PlayArea::mute_music(Sound_Manager& sound) {
    sound.Music_FadeOut();
}

// Must run once per win, because each run pays the coins and adds to the rate count. Payment and
// progress are stored before the three-second wait, so leaving during the wait or the fade does
// not lose them.
engine::Routine PlayArea::LVL_Complete() {
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this)) {
        sound->LVL_Complete_Sound();
        mute_music(*sound);
    }
    co_await engine::wait_seconds(0.1f);
    show(LVL_Complete_Can, true);
    // Whole seconds left, two coins each: 119.9 s left pays 238.
    const int seconds_pay = saturating_add(engine::truncate_to_int32(timeLeft), engine::truncate_to_int32(timeLeft));
    // A coin value of 100 with 238 for time gives 338. The sum is capped instead of overflowing,
    // and it is kept because BT_DoubleCash() pays from it.
    Total_LVL_Coin = saturating_add(LVL_Coin, seconds_pay);
    pay_coins(prefs(), keys::CURRENT_GOLD, Total_LVL_Coin);
    const int level = prefs().get_int(keys::LVL_NO);
    const int completed = prefs().get_int(keys::LVL_COMPLETED);
    // Replaying level 3 with 4 stored changes nothing; finishing level 4 with 4 stored makes it 5.
    if (level >= completed) prefs().set_int(keys::LVL_COMPLETED, completed + 1);
    prefs().set_int(keys::RATE_ALERT_OPEN, prefs().get_int(keys::RATE_ALERT_OPEN) + 1);
    co_await engine::wait_seconds(3.0f);
    // Faded out over a second of real time: a volume cut in one step clicks.
    constexpr float kFadeSeconds = 1.0f;
    // Fading from the current volume rather than the stored one avoids a jump if the sound is
    // already lower.
    const float from = world().audio().listener_volume();
    for (float left = kFadeSeconds; left > 0;) {
        co_await engine::next_frame();
        // Unscaled time lets the fade finish even if the time scale is changed. From 0.8 with 0.25
        // seconds left, the volume is 0.2.
        left -= time().unscaled_delta_time();
        world().audio().set_listener_volume(from * std::max(left, 0.0f) / kFadeSeconds);
    }
    world().audio().set_listener_volume(0);
}

engine::Routine PlayArea::GameOver() {
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this)) {
        sound->GameOver_Sound();
        mute_music(*sound);
    }
    co_await engine::wait_seconds(0.1f);
    show(LVL_Failed_Can, true);
}

// Pays the same sum a second time and only then doubles the total: after 338 the purse gets
// another 338 and the total reads 676. Doubling first would pay triple. Disabling the button keeps
// it to one use.
void PlayArea::BT_DoubleCash() {
    pay_coins(prefs(), keys::CURRENT_GOLD, Total_LVL_Coin);
    Total_LVL_Coin = saturating_add(Total_LVL_Coin, Total_LVL_Coin);
    if (DoubleCash_BT) DoubleCash_BT->set_interactable(false);
    stop_pulse(DoubleCash_BT);
}

// ---- car recovery ----

void PlayArea::gear_to_first() {
    if (engine::Object* gear = find("Gear"))
        if (auto* button = gear->get_component<DashboardButton>()) button->Default_Gear_On_Reset();
}

void PlayArea::RESET_CAR() {
    for (vehicle::VehicleController* car : carControllers) {
        // A car at or above the slow limit is refused without a sound and without spending a
        // reset.
        if (!controllable(car) || car->speed() >= Car_Reset::kSlowKmh) continue;
        const int left = prefs().get_int(keys::Car_RESET_3TIME);
        // Three presses take the count from 3 to 0; the fourth finds none left and goes to the
        // question below.
        if (left >= 1) {
            prefs().set_int(keys::Car_RESET_3TIME, left - 1);
            BT_Sound();
            if (Car_Reset* reset = Car_Reset::of(*car)) reset->ResetCar_USER();
            gear_to_first();
        } else if (ResetConfirm_Can) {
            // None left: ask first, with the clock stopped while the question is up.
            if (!ResetConfirm_Can->active_self()) BT_Alert_Sound();
            CHK_ALERT_OPEN = 1;
            show(ResetConfirm_Can, true);
        } else {
            // With no confirmation panel in the scene there is nothing to ask with, so the level
            // is lost at once.
            Fail("NO RESETS LEFT");
        }
    }
}

void PlayArea::BT_Reset_Confirm_End() {
    BT_Sound();
    show(ResetConfirm_Can, false);
    CHK_ALERT_OPEN = 0;
    Fail("NO RESETS LEFT");
}

// Gives no reset and leaves the count at 0, so the next press of reset asks again.
void PlayArea::BT_Reset_Confirm_Keep() {
    BT_Sound();
    show(ResetConfirm_Can, false);
    CHK_ALERT_OPEN = 0;
}

// Leaves the stored count alone and uses the free variant of the reset, but the speed limit still
// applies.
void PlayArea::RESET_CAR_FREE() {
    for (vehicle::VehicleController* car : carControllers) {
        if (!controllable(car) || car->speed() >= Car_Reset::kSlowKmh) continue;
        BT_Sound();
        if (Car_Reset* reset = Car_Reset::of(*car)) reset->ResetCar_FREE();
        gear_to_first();
    }
}

// Takes back a loss: the outcome flag and its reason are cleared together so that a later failure
// can record its own cause. The cars are then put back with the counted kind of reset, but without
// spending one and whatever their speed.
void PlayArea::Watch_Video_Continue_Car() {
    BT_Sound();
    show(LVL_Failed_Can, false);
    CHK_ALERT_OPEN = 0;
    CHK_GameOver = 0;
    Fail_Reason.clear();

    restore_audio();
    prefs().set_int(keys::CAR_SOUND, prefs().get_int(keys::SOUND));
    Sound_Manager* sound = Sound_Manager::on_sound_object(*this);
    if (prefs().get_int(keys::MUSIC) == 0 && sound) sound->PlayareaBG_Sound();

    if (timeLeft <= kContinueTopUpBelow) timeLeft = kContinueTime;
    for (vehicle::VehicleController* car : carControllers)
        if (controllable(car))
            if (Car_Reset* reset = Car_Reset::of(*car)) reset->ResetCar_USER();
    gear_to_first();

    // Starting from 2, the first continue leaves 1 and the second leaves 0, which disables the
    // button and stops its pulse.
    --Video_limit;
    if (Video_limit <= 0) {
        if (WatchVideo_BT) WatchVideo_BT->set_interactable(false);
        stop_pulse(WatchVideo_BT);
    }
}

}  // namespace game
