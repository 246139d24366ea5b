// The settings' ghost switch.
#include "game/front_end/GhostButton.hpp"

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

void GhostButton::pressed() {
    // 0 means shown, so an unset key must read as ON; any stored value other than 0 goes back to
    // 0.
    prefs().set_int(keys::GHOST, prefs().get_int(keys::GHOST) == 0 ? 1 : 0);
    show();
}

// Reads the stored key again, so the caption states what a level will find.
void GhostButton::show() {
    if (caption) caption->set_text(prefs().get_int(keys::GHOST) == 0 ? "GHOST CAR: ON" : "GHOST CAR: OFF");
}

}  // namespace game
