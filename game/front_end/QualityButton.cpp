// The settings' picture-quality button.
#include "game/front_end/QualityButton.hpp"

#include <string>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/render_quality.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

void QualityButton::pressed() {
    // The remainder wraps the step: 3 (HIGH) plus 1 gives 0 (AUTO). The stored number passes
    // through the engine's conversion first, as it does in show().
    const int next = (static_cast<int>(engine::quality_from_number(prefs().get_int(keys::RENDER_QUALITY))) + 1) % 4;
    prefs().set_int(keys::RENDER_QUALITY, next);
    show();
}

void QualityButton::show() {
    if (!caption) return;
    std::string name(engine::quality_name(engine::quality_from_number(prefs().get_int(keys::RENDER_QUALITY))));
    // This shift is right only for the letters a to z, so quality names must be plain lower case:
    // 'l' becomes 'L'.
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    caption->set_text("GRAPHICS: " + name);
}

}  // namespace game
