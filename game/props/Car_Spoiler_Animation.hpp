#pragma once
// Raises the spoiler above 30 km/h and lowers it below 5 km/h, never cutting a clip short.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Animation;
}

namespace game {

class Car_Spoiler_Animation : public engine::Component {
public:
    bool Open = false;

    void start() override;
    void update() override;
    void SP_Open_Animation();
    void SP_Close_Animation();

private:
    engine::Ref<engine::Animation> anim_;
};

}  // namespace game
