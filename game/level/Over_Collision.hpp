#pragma once
// A surface that ends the level when touched (water, the void below a course). Rolling balls that
// reach it are removed instead. The failure says which: "FELL IN THE WATER" under an object named
// "Water", else "OFF THE COURSE".

#include <string>

#include "platform/engine/core/component.hpp"

namespace game {

class Over_Collision : public engine::Component {
public:
    void on_trigger_enter(engine::Collider& other) override;
    void on_collision_enter(const engine::Collision& collision) override;

private:
    std::string reason() const;
    void touched(engine::Object& other);
};

}  // namespace game
