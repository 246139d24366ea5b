// The free-coin video button.
#include "game/ads/Video_ADS_Call.hpp"

#include "game/ads/AdsController.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/animation.hpp"
#include "platform/engine/ui/button.hpp"

namespace game {

// Polls the stored cooldown each frame to switch the button and its icon together, and passes a
// press on to the ad controller.
void Video_ADS_Call::update() {
    const float left = prefs().get_float(keys::FREECOIN_ENABLE_TIME);
    // Without a button the icon is left as it is, too.
    if (!FreeCoin_BT) return;
    const bool offered = left <= 0;
    FreeCoin_BT->set_interactable(offered);
    if (Video_IMG) Video_IMG->set_enabled(offered);
}

void Video_ADS_Call::Video_To_FreeCoin() {
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this)) sound->BT_CLICK_Sound();
    // With no controller, a press makes only the click sound.
    if (AdsController::instance) AdsController::instance->ShowRewardedVideo();
}

}  // namespace game
