#pragma once
// One suspension travel for every wheel, set by the level's suspension buttons.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace vehicle {
class WheelCollider;
}

namespace game {

class Suspence : public engine::Component {
public:
    static float Susp_Front;

    void start() override;
    void update() override;

private:
    engine::Ref<vehicle::WheelCollider> wheel_;
};

}  // namespace game
