#pragma once
// A button that squashes to 85 % of its height while held: 5 % of the way a 60 fps frame, the same
// in a second at any frame rate, on real time so it answers whatever the game's speed.

#include "platform/engine/core/component.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

class Button_Press_Scale : public engine::Component {
public:
    void Press_Down() { Scaling = true; }
    void Press_UP() { Scaling = false; }
    bool held() const { return Scaling; }
    void update() override;

    // Share of the way to its target per second of real time, given as the 60 fps frame's share.
    static constexpr float kEase = 0.05f;

private:
    bool Scaling = false;
    tween::EaseShare ease_;
};

}  // namespace game
