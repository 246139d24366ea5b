// The cooldown label.
#include "game/ads/Enable_Time_Lbl.hpp"

#include <cmath>
#include <cstdio>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

// Reads the stored cooldown every frame and writes it to the label, so the text follows whichever
// code changes that key.
std::string Enable_Time_Lbl::two_digits(float value) {
    const double r = std::round(static_cast<double>(value));
    char buf[32];
    // Turns a negative zero into plain zero, which would otherwise print as "-0".
    std::snprintf(buf, sizeof buf, "%02.0f", r == 0 ? 0.0 : r);
    return buf;
}

void Enable_Time_Lbl::update() {
    secTimer = prefs().get_float(keys::FREECOIN_ENABLE_TIME);
    minutes = std::floor(secTimer / 60.0f);
    // 125 seconds gives 2 minutes and 5 seconds, shown as "02:05".
    seconds = std::fmod(secTimer, 60.0f);
    auto* label = object().get_component<engine::Text>();
    if (!label) return;
    if (secTimer > 0)
        label->set_text(two_digits(minutes) + ":" + two_digits(seconds));
    else
        label->set_text("");
}

}  // namespace game
