// Showing the current level: its course, and its time, coins and sky from the level table.
#include "game/level/Level_Manager.hpp"

#include "game/level/Level_Table.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace game {

void Level_Manager::LVL_Track_Enable() {
    const int n = prefs().get_int(keys::LVL_NO);
    if (n >= 1 && n <= static_cast<int>(Lvl_Track.size()))
        if (engine::Object* track = Lvl_Track[static_cast<std::size_t>(n - 1)]) track->set_active(true);
    const Level_Row* r = world().service<Level_Table>().row(n);
    if (!r) return;
    PlayArea::timeLeft = r->time;
    PlayArea::LVL_Coin = world().random().range(r->coin_min, r->coin_max_exclusive);
    if (r->sky < Sky.size()) world().render_settings().skybox = Sky[r->sky];
}

}  // namespace game
