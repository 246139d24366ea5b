#pragma once
// A block that slides to and fro along its local X axis, `delay_Time` seconds each way, with an
// optional roller that spins one way while the block goes out and the other way coming back.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class MoveObject_PlusRotate : public engine::Component {
public:
    // The two local X positions.
    float st = 0;
    float end = 0;
    bool Move = true;
    float Distance = 0.8f;
    float delay_Time = 2;
    float Speed = 2;
    bool Left = true;
    bool right = false;
    engine::Ref<engine::Object> Rotate_Obj;
    bool Rotation_Left = false;
    bool Rotation_right = false;

    // Degrees the roller turns each frame.
    static constexpr float kRollerStep = 2;

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;
    engine::Routine Delay_Move();

private:
    bool started_ = false;
    bool was_disabled_ = false;
    // The roller's turn of a frame, worked out again only when its direction changes.
    engine::EulerStep roller_step_;
};

}  // namespace game
