// Level table: time value, coin range and sky of each of the ten levels.
#include "game/level/Level_Manager.hpp"

#include <array>

#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace game {

namespace {

constexpr std::array<Level_Manager::Level_Row, 10> kLevels = {{
    {120, 250, 300},
    {240, 370, 420},
    {300, 450, 530},
    {320, 550, 620},
    {420, 650, 750},
    {500, 800, 920},
    {530, 925, 1050},
    {540, 1100, 1300},
    {550, 1320, 1500},
    {600, 1500, 1800},
}};

}  // namespace

const Level_Manager::Level_Row* Level_Manager::row(int level) {
    if (level < 1 || level > static_cast<int>(kLevels.size())) return nullptr;
    return &kLevels[static_cast<std::size_t>(level - 1)];
}

void Level_Manager::LVL_Track_Enable() {
    const int n = prefs().get_int(keys::LVL_NO);
    if (n >= 1 && n <= static_cast<int>(Lvl_Track.size()))
        if (engine::Object* track = Lvl_Track[static_cast<std::size_t>(n - 1)]) track->set_active(true);
    const Level_Row* r = row(n);
    if (!r) return;
    PlayArea::timeLeft = r->time;
    PlayArea::LVL_Coin = world().random().range(r->coin_min, r->coin_max_exclusive);
    // Odd levels take the first sky, even levels the second.
    const std::size_t sky = n % 2 == 1 ? 0 : 1;
    if (sky < Sky.size()) world().render_settings().skybox = Sky[sky];
}

}  // namespace game
