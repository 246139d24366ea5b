// The touch panel and the speedometer step aside while the pause is up.
#include "game/level/TouchPanelOverScreens.hpp"

namespace game {

void TouchPanelOverScreens::update() {
    const bool paused = pause_panel && pause_panel->active_self();
    if (touch_panel && touch_panel->active_self() == paused) touch_panel->set_active(!paused);
    if (speed_plate && speed_plate->active_self() == paused) speed_plate->set_active(!paused);
}

}  // namespace game
