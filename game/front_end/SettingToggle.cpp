// The settings' on/off buttons.
#include "game/front_end/SettingToggle.hpp"

#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

bool SettingToggle::on() const {
    // With stores_off set, a stored 0 reads as on and a stored 1 as off; without it the meaning is
    // the other way round.
    return (prefs().get_int(key) != 0) != stores_off;
}

void SettingToggle::pressed() {
    // Writes the opposite state: for a key that stores off, being on gives 1, which is off; for a
    // plain key, being on gives 0.
    prefs().set_int(key, on() == stores_off ? 1 : 0);
    show();
}

void SettingToggle::update() {
    // Compares with the state last drawn, so the caption is rebuilt only after a change.
    if ((on() ? 1 : 0) != shown_) show();
}

void SettingToggle::show() {
    shown_ = on() ? 1 : 0;
    if (caption) caption->set_text(name + (shown_ ? ": ON" : ": OFF"));
}

}  // namespace game
