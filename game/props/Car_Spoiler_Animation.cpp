// The spoiler follows "CAR_SPEED_CHK".
#include "game/props/Car_Spoiler_Animation.hpp"

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/animation.hpp"

namespace game {

// Turns the polled speed into two spoiler states with a gap between the limits: at 20 an open
// spoiler stays open and a closed one stays closed.
void Car_Spoiler_Animation::start() {
    anim_ = object().get_component<engine::Animation>();
}

void Car_Spoiler_Animation::update() {
    if (!anim_) return;
    const float v = prefs().get_float(keys::CAR_SPEED_CHK);
    if (v > 30 && !Open) {
        // Open stays false here, so the raise is tried again each frame until the closing clip
        // ends.
        if (anim_->is_playing("SP_Close")) return;
        Open = true;
        SP_Open_Animation();
    } else if (v < 5 && Open && !anim_->is_playing("SP_Open")) {
        Open = false;
        SP_Close_Animation();
    }
}

void Car_Spoiler_Animation::SP_Open_Animation() {
    if (anim_) anim_->play("SP_Open");
}

void Car_Spoiler_Animation::SP_Close_Animation() {
    if (anim_) anim_->play("SP_Close");
}

}  // namespace game
