// The level's keys pressing the level's buttons.
#include "game/level/LevelKeys.hpp"

#include "platform/ads_sdk/ad_overlay.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/gamepad_drive.hpp"
#include "platform/vehicle/touch_button.hpp"

namespace game {

namespace {

bool shown(const engine::Object* o) {
    return o && o->active_in_hierarchy();
}

void click(engine::Button* b) {
    if (b) b->click();
}

}  // namespace

bool LevelKeys::driving_blocked() const {
    // The panels are tested through their parents too, so one left active under a hidden parent
    // does not block driving. An unset panel counts as closed.
    return shown(pause_panel) || shown(complete_panel) || shown(failed_panel) || shown(rate_dialog) ||
           shown(reset_confirm);
}

void LevelKeys::pause_for_focus_loss() {
    // With the pause panel already up this returns early, so losing focus twice does not click
    // pause a second time.
    if (driving_blocked() || world().service<ads_sdk::MediationAgent>().advert_showing()) return;
    click(pause);
}

void LevelKeys::let_go() {
    // The driving keys let go of the car when they are switched off.
    if (nitro) nitro->set_key_held(false);
}

void LevelKeys::update() {
    const engine::Input& in = world().input();
    const engine::Gamepad& pad = in.pad();
    using engine::Key;
    using engine::PadButton;
    const bool advert = world().service<ads_sdk::MediationAgent>().advert_showing();
    // Back (Escape, the pad's B) and the pad's Start pause and resume.
    const bool back = in.key_down(Key::Back) || pad.button_down(PadButton::Start);
    if (back && !ads_sdk::AdOverlay::holds_back_key(world()) && !advert) {
        // The pause panel has to be tested first, because it also makes driving_blocked() true.
        // With an end panel or a dialog up, neither branch clicks anything.
        if (shown(pause_panel))
            click(resume);
        else if (!driving_blocked())
            click(pause);
    }
    // Read after the back key's click, so a panel that the click opens or closes at once already
    // counts in this frame.
    const bool blocked = advert || driving_blocked();
    // enabled() equal to blocked means the keys are in the wrong state, so the switch and let_go()
    // run only on a change.
    if (drive_keys && drive_keys->enabled() == blocked) {
        if (blocked) let_go();
        drive_keys->set_enabled(!blocked);
    }
    if (pad_drive && pad_drive->enabled() == blocked) pad_drive->set_enabled(!blocked);
    const bool horn_down = in.key(Key::H) || pad.button(PadButton::LeftShoulder);
    // Stands before the blocked return: a horn held while a panel opens would otherwise never get
    // its press_up().
    if (horn_held_ && (blocked || !horn_down)) {
        horn_held_ = false;
        if (horn) horn->press_up();
    }
    if (blocked) return;
    if (nitro) nitro->set_key_held(in.key(Key::Shift) && nitro_button && nitro_button->interactable());
    if (in.key_down(Key::R) || pad.button_down(PadButton::Back)) click(reset);
    if (in.key_down(Key::F) || pad.button_down(PadButton::RightShoulder)) click(free_reset);
    if (in.key_down(Key::M)) click(behaviour);
    if (pad.button_down(PadButton::Y)) click(camera);
    // Sounding needs a fresh press, so H held through a pause stays silent until pressed again.
    // horn_held_ rises only if the button took the press, which pairs each press_up() with a
    // press_down().
    if (!horn_held_ && horn_down && (in.key_down(Key::H) || pad.button_down(PadButton::LeftShoulder)) && horn &&
        horn->press_down())
        horn_held_ = true;
}

}  // namespace game
