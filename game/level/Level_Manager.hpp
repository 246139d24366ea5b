#pragma once
// Turns the level scene into the current level: shows that level's course and, from its row of the
// level table (Level_Table.hpp, filled from the course files), sets its time value, draws its coin
// value and puts up its sky.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/render/material.hpp"

namespace game {

class Level_Manager : public engine::Component {
public:
    // Entry 0: the day sky; entry 1: the dusk sky.
    std::vector<engine::MaterialPtr> Sky;
    // Entry n-1 is the course of level n; an entry may be empty.
    std::vector<engine::Ref<engine::Object>> Lvl_Track;

    // Starts after the level controller, which clears the level state this sets.
    int execution_order() const override { return 10; }
    void start() override { LVL_Track_Enable(); }
    void LVL_Track_Enable();
};

}  // namespace game
