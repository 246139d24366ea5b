// The level's short messages: checkpoints, the last reset and why the level was lost.
#include "game/level/Level_Messages.hpp"

#include "game/level/PlayArea.hpp"
#include "game/level/RESET_LAST_POINT.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

// A new message replaces the one on screen and restarts the full time; nothing is queued.
void Level_Messages::Show(const std::string& text) {
    if (Message_TXT) Message_TXT->set_text(text);
    if (Message_Obj) Message_Obj->set_active(true);
    left_ = Show_Seconds;
}

std::string Level_Messages::showing() const {
    if (left_ <= 0 || !Message_TXT) return {};
    return Message_TXT->text();
}

void Level_Messages::start() {
    if (Message_Obj) Message_Obj->set_active(false);
}

void Level_Messages::watch() {
    int passed = 0, total = 0;
    // Counted afresh each frame from the live checkpoints, so the total follows the course that is
    // in the world.
    for (const RESET_LAST_POINT* cp : world().live<RESET_LAST_POINT>()) {
        ++total;
        if (cp->Col_Enter) ++passed;
    }
    const int resets = prefs().get_int(keys::Car_RESET_3TIME);
    const bool failed = PlayArea::CHK_GameOver != 0;
    // The first frame only takes note: a level starts with nothing to say.
    if (started_) {
        // One message a frame, the gravest first: a failure hides a checkpoint passed in the same
        // frame, and that checkpoint is not announced later because passed_ moves on regardless.
        if (failed && !failed_)
            Show(PlayArea::Fail_Reason.empty() ? std::string("LEVEL LOST") : PlayArea::Fail_Reason);
        else if (passed > passed_)
            Show("CHECKPOINT " + std::to_string(passed) + "/" + std::to_string(total));
        else if (resets == 0 && resets_left_ > 0)
            Show("LAST RESET");
    }
    started_ = true;
    passed_ = passed;
    resets_left_ = resets;
    failed_ = failed;
}

void Level_Messages::update() {
    // Runs before the countdown, so a message raised now already loses this frame's time.
    watch();
    if (left_ > 0) {
        left_ -= time().unscaled_delta_time();
        if (left_ <= 0 && Message_Obj) Message_Obj->set_active(false);
    }
}

}  // namespace game
