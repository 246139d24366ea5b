#pragma once
// Holds the player car's wheel smoke effects, and knocks over the light poles the car hits.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
}

namespace game {

class Wheel_Smoke_Manage : public engine::Component {
public:
    // The last one started.
    static Wheel_Smoke_Manage* instance;

    engine::Ref<engine::Object> WheelSmoke_Obj;
    std::vector<engine::Ref<engine::Object>> WheelSmoke_arr;

    void start() override;
    void on_collision_enter(const engine::Collision& collision) override;
    void on_destroy() override;
};

}  // namespace game
