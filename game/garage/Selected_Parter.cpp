// The chosen partner shown, the others hidden.
#include "game/garage/Selected_Parter.hpp"

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

// Looks up the stored partner number, counted from 1, and swaps the active character; a number
// outside the list or an empty entry changes nothing.
void Selected_Parter::start() {
    const int p = prefs().get_int(keys::SELECTED_PARTNER_INDEX);
    if (p < 1 || p > static_cast<int>(All_Character.size())) return;
    engine::Object* chosen = All_Character[static_cast<std::size_t>(p - 1)];
    if (!chosen || chosen->active_self()) return;
    for (const auto& o : All_Character)
        if (o) o->set_active(false);
    // Comes last because the loop hides the chosen one too.
    chosen->set_active(true);
}

}  // namespace game
