#pragma once
// Marks the menu's level buttons from the saved progress: a star on finished levels and a
// highlight on the level Play starts. Every level can be played, so nothing marks a level as
// locked: lock marks a scene gives stay hidden.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
}

namespace game {

class Level_Button_Marks : public engine::Component {
public:
    // One entry per level, level 1 first.
    std::vector<engine::Ref<engine::Object>> Completed_Obj;
    std::vector<engine::Ref<engine::Object>> Lock_Obj;
    std::vector<engine::Ref<engine::Object>> SelectedLvl_Obj;

    void update() override;
};

}  // namespace game
