#pragma once
// The free-coin video button: clickable, with its video icon animating, only while no cooldown
// remains; pressing it asks the ad controller for a rewarded video.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Button;
class Animation;
}  // namespace engine

namespace game {

class Video_ADS_Call : public engine::Component {
public:
    engine::Ref<engine::Button> FreeCoin_BT;
    engine::Ref<engine::Animation> Video_IMG;

    void update() override;
    // The button's handler. It does not start the cooldown itself.
    void Video_To_FreeCoin();
};

}  // namespace game
