#pragma once
// The time, coin range and sky of the ten levels, a service of the world: the level scene fills it
// from the course files as it builds the courses (each course's [play] table), and the level's
// manager, the run's ghost recorder and the ghost files read it. A level whose course gives none
// has no row.

#include <array>
#include <cstddef>

namespace game {

struct Level_Row {
    // Seconds on the level's clock at its start; 0: no row.
    float time = 0;
    // What a finish pays, drawn from coin_min up to, not including, coin_max_exclusive.
    int coin_min = 0, coin_max_exclusive = 0;
    // The entry of Level_Manager::Sky the level shows.
    std::size_t sky = 0;
};

struct Level_Table {
    // Entry n-1 holds level n.
    std::array<Level_Row, 10> levels{};

    // The row of level n (1 to 10), or null.
    const Level_Row* row(int level) const {
        if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
        const Level_Row& r = levels[static_cast<std::size_t>(level - 1)];
        return r.time > 0 ? &r : nullptr;
    }
    void set(int level, Level_Row row) {
        if (level >= 1 && level <= static_cast<int>(levels.size())) levels[static_cast<std::size_t>(level - 1)] = row;
    }
};

}  // namespace game
