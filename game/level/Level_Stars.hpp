#pragma once
// The star times of the ten levels, a service of the world: the level scene fills it from the
// course files as it builds the courses (each course's [stars] table), and the finish reads it.
// A finish at or under a level's three-star time earns three stars, at or under its two-star time
// two, and any finish one. A level whose course gives no times earns one star for a finish.

#include <array>

namespace game {

struct Star_Times {
    // Seconds of driving; 0: not given.
    float three = 0;
    float two = 0;

    // 1 to 3 for a finish in `seconds`.
    int stars_for(float seconds) const {
        if (three > 0 && seconds <= three) return 3;
        if (two > 0 && seconds <= two) return 2;
        return 1;
    }
};

struct Level_Stars {
    // Entry n-1 holds level n.
    std::array<Star_Times, 10> levels{};

    Star_Times of(int level) const {
        if (level < 1 || level > static_cast<int>(levels.size())) return {};
        return levels[static_cast<std::size_t>(level - 1)];
    }
    void set(int level, Star_Times times) {
        if (level >= 1 && level <= static_cast<int>(levels.size())) levels[static_cast<std::size_t>(level - 1)] = times;
    }
};

}  // namespace game
