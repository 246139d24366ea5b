#pragma once
// Turns the level scene into the current level: shows that level's course, sets its time value,
// draws its coin value and puts up the sky of odd or even levels.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/render/material.hpp"

namespace game {

class Level_Manager : public engine::Component {
public:
    // Entry 0: the sky of odd levels; entry 1: the sky of even levels.
    std::vector<engine::MaterialPtr> Sky;
    // Entry n-1 is the course of level n; an entry may be empty.
    std::vector<engine::Ref<engine::Object>> Lvl_Track;

    // The time value and the coin range of one level.
    struct Level_Row {
        float time;
        int coin_min, coin_max_exclusive;
    };
    // The row of level n (1 to 10), or null.
    static const Level_Row* row(int level);

    // Starts after the level controller, which clears the level state this sets.
    int execution_order() const override { return 10; }
    void start() override { LVL_Track_Enable(); }
    void LVL_Track_Enable();
};

}  // namespace game
