#pragma once
// A block that slides to and fro along its local X axis, `delay_Time` seconds each way, with an
// optional roller that spins one way while the block goes out and the other way coming back. Both
// move per second of game time, the same at any frame rate.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

class MoveObject_PlusRotate : public engine::Component {
public:
    // The two local X positions.
    float st = 0;
    float end = 0;
    bool Move = true;
    float Distance = 0.8f;
    float delay_Time = 2;
    // How fast it eases toward the end it heads for: the 60 fps frame covers Speed / 60 of what is
    // left (clamped to all of it), so Speed 2 covers about 3 % a frame at 60 fps and the same 87 %
    // a second at any frame rate.
    float Speed = 2;
    bool Left = true;
    bool right = false;
    engine::Ref<engine::Object> Rotate_Obj;
    bool Rotation_Left = false;
    bool Rotation_right = false;

    // Degrees the roller turns per second of game time, given as the 60 fps frame's share: 2 a
    // frame at 60 fps, 120 a second.
    static constexpr float kRollerStep = 2;

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;
    engine::Routine Delay_Move();

private:
    bool started_ = false;
    bool was_disabled_ = false;
    tween::EaseShare ease_;
    // The roller's turn of a frame, worked out again only when its direction or the frame's length
    // changes.
    engine::EulerStep roller_step_;
};

}  // namespace game
