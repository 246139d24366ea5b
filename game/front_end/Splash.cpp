// The main menu's panels, dialogs, back key, coin purse, store links and audio settings.
#include "game/front_end/Splash.hpp"

#include <cmath>
#include <string>

#include "game/ads/AdsController.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/front_end/RateUS_Share.hpp"
#include "game/saved_state/first_run_blocks.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/scene_names.hpp"
#include "platform/ads_sdk/ad_overlay.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

namespace {

// Menu music plays at half the slider's value: a slider at 0.8 gives a source volume of 0.4.
constexpr float kSettingsMenuMusicFactor = 0.5f;

// A panel the scene leaves unset is skipped, so the button handlers need no checks of their own.
void show(engine::Object* o, bool on) {
    if (o) o->set_active(on);
}

// Reads the object's own active flag; an unset panel counts as not shown.
bool shown(const engine::Object* o) {
    return o && o->active_self();
}

// The last child of a parent is drawn last and hit first.
void bring_to_front(engine::Object& o) {
    // Detaching and attaching again puts the object at the end of its parent's children. Nothing
    // is done for an object with no parent, one already last, or one whose parent is inactive.
    engine::Object* parent = o.parent();
    if (!parent || parent->children().back() == &o || !parent->active_in_hierarchy()) return;
    o.set_parent(nullptr);
    o.set_parent(parent);
}

void picture(engine::RawImage* place, const engine::TexturePtr& p) {
    if (place) place->set_texture(p);
}

// The instance may be null, so callers test it before each use and the menu works without adverts.
AdsController* ads() {
    return AdsController::instance;
}

}  // namespace

std::string Splash::percent_text(float value) {
    // Rounds to the nearest whole percent, halves upward: 0.125 gives 12.5 and reads "13%".
    return std::to_string(std::lround(static_cast<double>(value) * 100.0)) + "%";
}

void Splash::start() {
    // Runs before the preferences are read below, so the audio setup and the rate dialog check see
    // whatever it stores.
    first_run::menu_block(prefs());
    world().set_sleep_timeout(-1);
    CheckSound_Music();
    // The request is cleared before the dialog opens, so one request shows it once and not on each
    // return to the menu.
    if (prefs().get_int(keys::RateUS_Dialog_Open) == 1) {
        prefs().set_int(keys::RateUS_Dialog_Open, 0);
        open_dialog(RateUS_Obj);
    }
    if (ads()) ads()->Show_Banner_ADS();
}

// The back key asks to quit only from the main panel, and not while the quit dialog is already up.
// On the car and partner panels it does nothing here.
void Splash::update() {
    // While an advert is up the back key is the advert's.
    if (world().input().key_down(engine::Key::Back) && shown(Splash_Obj) && !shown(Quit_Obj) &&
        !ads_sdk::AdOverlay::holds_back_key(world()))
        BT_Quit();
    if (CurrentGold_TXT) CurrentGold_TXT->set_text(std::to_string(prefs().get_int(keys::CURRENT_GOLD)));
}

// The dialog is switched on and then moved in front of its siblings, so one opened over another,
// such as a page over the settings, is not hidden by it.
void Splash::open_dialog(engine::Object* dialog) {
    if (!dialog) return;
    dialog->set_active(true);
    bring_to_front(*dialog);
}

// The panels run main, car, partner. Just one is meant to be active, so each handler shows its
// target and hides the one it leaves. The banner is hidden on the car panel and shown on the other
// two.
void Splash::BT_Play_Click() {
    BT_Sound();
    if (ads()) {
        ads()->ShowInterstitial();
        ads()->HideBanner_ADS();
    }
    show(Splash_Obj, false);
    show(CarSelect_Obj, true);
    show(PartnerSelect_Obj, false);
}

void Splash::BT_CarSelect_Back() {
    BT_Sound();
    show(Splash_Obj, true);
    show(CarSelect_Obj, false);
    show(PartnerSelect_Obj, false);
    if (ads()) ads()->Show_Banner_ADS();
}

// Arriving at the partner panel brings back the banner that the car panel had hidden.
void Splash::BT_CarSelect_NEXT() {
    BT_Sound();
    show(PartnerSelect_Obj, true);
    show(CarSelect_Obj, false);
    if (ads()) ads()->Show_Banner_ADS();
}

// Mirrors BT_Play_Click: entering the car panel from this side also asks for an interstitial and
// hides the banner.
void Splash::BT_PartnerSelect_Back() {
    BT_Sound();
    show(PartnerSelect_Obj, false);
    show(CarSelect_Obj, true);
    if (ads()) {
        ads()->ShowInterstitial();
        ads()->HideBanner_ADS();
    }
}

// Leaves the menu by its Play exit without touching LVL_NO, so the level chosen last stays the one
// to play.
void Splash::BT_Play() {
    BT_Sound();
    world().scenes().load(scenes::way(scenes::Splash, scenes::Exit::Play));
}

// The number counts from 1 and is stored before the scene change, so the choice is already saved
// when the next scene starts.
void Splash::BT_Level(int level) {
    prefs().set_int(keys::LVL_NO, level);
    BT_Play();
}

// Reached from the quit button and from the back key in update(); the game ends only through
// BT_Quit_YES.
void Splash::BT_Quit() {
    BT_Alert_Sound();
    open_dialog(Quit_Obj);
}

void Splash::BT_Quit_YES() {
    BT_Sound();
    world().request_quit();
}

void Splash::BT_Quit_NO() {
    BT_Sound();
    show(Quit_Obj, false);
}

void Splash::BT_NotEnough_Open() {
    BT_Alert_Sound();
    open_dialog(NotEnough_Obj);
}

void Splash::BT_NotEnough_Close() {
    BT_Sound();
    show(NotEnough_Obj, false);
}

void Splash::BT_Setting() {
    BT_Alert_Sound();
    open_dialog(Setting_Obj);
}

void Splash::BT_Setting_Close() {
    BT_Sound();
    show(Setting_Obj, false);
}

void Splash::BT_Buy_Dialog_Open() {
    BT_Alert_Sound();
    open_dialog(BuyConfirm_Obj);
}

void Splash::BT_Buy_Dialog_Close() {
    BT_Sound();
    show(BuyConfirm_Obj, false);
}

void Splash::BT_RateUS_Close() {
    BT_Sound();
    show(RateUS_Obj, false);
}

// The links sit on another object, found by its name "SOUND"; if that object or its component is
// absent, the press gives just the click.
void Splash::BT_RateUS() {
    BT_Sound();
    if (engine::Object* sound = find("SOUND"))
        if (auto* links = sound->get_component<RateUS_Share>()) links->User_RateUS_Click();
}

void Splash::BT_MoreGame() {
    BT_Sound();
    if (engine::Object* sound = find("SOUND"))
        if (auto* links = sound->get_component<RateUS_Share>()) links->User_MoreGame_Click();
}

void Splash::BT_Share() {
    BT_Sound();
    if (engine::Object* sound = find("SOUND"))
        if (auto* links = sound->get_component<RateUS_Share>()) links->shareApp();
}

// The sound manager is looked up at each press rather than kept, and a menu without one stays
// silent.
void Splash::BT_Sound() {
    if (auto* sm = Sound_Manager::on_sound_object(*this)) sm->BT_CLICK_Sound();
}

void Splash::BT_Alert_Sound() {
    if (auto* sm = Sound_Manager::on_sound_object(*this)) sm->Alert_Open_Sound();
}

// Two sets of pictures show the same state, so both change together; a set the scene leaves out is
// skipped.
void Splash::show_sound_icons(bool on) {
    picture(Sound, on ? Sound_ON : Sound_OFF);
    picture(Sound2, on ? Sound_ON2 : Sound_OFF2);
}

void Splash::show_music_icons(bool on) {
    picture(Music, on ? Music_ON : Music_OFF);
    picture(Music2, on ? Music_ON2 : Music_OFF2);
}

// Brings icons, music, volumes and sliders into line with the saved settings. Both switches store
// 0 for on, so an unset key means on.
void Splash::CheckSound_Music() {
    Sound_Manager* sm = Sound_Manager::on_sound_object(*this);
    bool sound_on = prefs().get_int(keys::SOUND) == 0;
    show_sound_icons(sound_on);
    // The car sound has a key of its own but follows the sound switch, here and in Sound_BT.
    prefs().set_int(keys::CAR_SOUND, sound_on ? 0 : 1);

    bool music_on = prefs().get_int(keys::MUSIC) == 0;
    show_music_icons(music_on);
    if (sm) {
        if (music_on)
            sm->BG_Play();
        else
            sm->BG_Stop();
    }

    float music_volume = prefs().get_float(keys::MUSIC_VOLUME);
    if (sm) {
        // The listener volume carries the sound slider. Letting the music ignore it keeps the two
        // sliders independent: turning sound to 0 leaves the music playing.
        if (sm->BG_Sound) sm->BG_Sound->set_ignore_listener_volume(true);
        if (sm->Playarea_BG) sm->Playarea_BG->set_ignore_listener_volume(true);
        if (music_on && sm->BG_Sound) sm->BG_Sound->set_volume(kSettingsMenuMusicFactor * music_volume);
        // The level's music source is muted while the menu's own plays.
        if (sm->Playarea_BG) sm->Playarea_BG->set_volume(0);
    }

    world().audio().set_listener_volume(prefs().get_float(keys::SOUND_VOLUME));
    // Set without notifying, so filling in the sliders does not call the handlers below and write
    // the preferences again.
    if (Sound_Slider) Sound_Slider->set_value_without_notify(prefs().get_float(keys::SOUND_VOLUME));
    if (Music_Slider) Music_Slider->set_value_without_notify(music_volume);
    // The label takes its number from the slider itself, so the two agree.
    if (Sound_Persent_TXT && Sound_Slider) Sound_Persent_TXT->set_text(percent_text(Sound_Slider->value()));
    if (Music_Persent_TXT && Music_Slider) Music_Persent_TXT->set_text(percent_text(Music_Slider->value()));
}

void Splash::Sound_BT() {
    BT_Sound();
    // A stored value other than 0 means off, so this press turns the sound on. The icons take the
    // new state directly, with no second read.
    bool turn_on = prefs().get_int(keys::SOUND) != 0;
    prefs().set_int(keys::SOUND, turn_on ? 0 : 1);
    prefs().set_int(keys::CAR_SOUND, turn_on ? 0 : 1);
    show_sound_icons(turn_on);
}

// Unlike the sound switch, this one acts at once on the sound manager, starting or stopping the
// menu music.
void Splash::Music_BT() {
    BT_Sound();
    bool turn_on = prefs().get_int(keys::MUSIC) != 0;
    prefs().set_int(keys::MUSIC, turn_on ? 0 : 1);
    show_music_icons(turn_on);
    if (auto* sm = Sound_Manager::on_sound_object(*this)) {
        if (turn_on)
            sm->BG_Play();
        else
            sm->BG_Stop();
    }
}

// Handles a drag of the sound slider: the value is saved first, then read back as the listener
// volume, so what is heard is what is stored.
void Splash::BT_Sound_Slider_Value_Set() {
    if (!Sound_Slider) return;
    prefs().set_float(keys::SOUND_VOLUME, Sound_Slider->value());
    if (Sound_Persent_TXT) Sound_Persent_TXT->set_text(percent_text(Sound_Slider->value()));
    world().audio().set_listener_volume(prefs().get_float(keys::SOUND_VOLUME));
}

void Splash::BT_Music_Slider_Value_Set() {
    if (!Music_Slider) return;
    prefs().set_float(keys::MUSIC_VOLUME, Music_Slider->value());
    if (Music_Persent_TXT) Music_Persent_TXT->set_text(percent_text(Music_Slider->value()));
    // With music switched off the new volume is only saved; CheckSound_Music applies it when the
    // menu next starts with music on. Otherwise the same half factor is used, so a slider at 0.6
    // gives 0.3.
    if (prefs().get_int(keys::MUSIC) == 0)
        if (auto* sm = Sound_Manager::on_sound_object(*this))
            if (sm->BG_Sound)
                sm->BG_Sound->set_volume(kSettingsMenuMusicFactor * prefs().get_float(keys::MUSIC_VOLUME));
}

}  // namespace game
