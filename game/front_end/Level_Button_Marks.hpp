#pragma once
// Marks the menu's level buttons from the saved progress: a star on finished levels and a
// highlight on the level Play starts. Every level can be played, so nothing marks a level as
// locked: lock marks a scene gives stay hidden. A level with a best run also shows its best time
// and three small stars, `Star_On` for each one earned (the most ever earned, see Best_Time) and
// `Star_Off` for the rest; a level never finished shows neither.

#include <array>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class Level_Button_Marks : public engine::Component {
public:
    // One entry per level, level 1 first.
    std::vector<engine::Ref<engine::Object>> Completed_Obj;
    std::vector<engine::Ref<engine::Object>> Lock_Obj;
    std::vector<engine::Ref<engine::Object>> SelectedLvl_Obj;
    // The best time's label and the three stars under each level's button.
    std::vector<engine::Ref<engine::Text>> BestTime_TXT;
    std::vector<std::array<engine::Ref<engine::RawImage>, 3>> BestStar_IMG;
    engine::Color Star_On{1, 1, 1, 1};
    engine::Color Star_Off{0.4f, 0.42f, 0.55f, 0.9f};

    void update() override;

private:
    void mark_best(std::size_t i, int level);
};

}  // namespace game
