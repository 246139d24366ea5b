#pragma once
// Pulses its element to 120 % and back, 0.4 s each way, until stopped. The size eases 5 % of the
// way a 60 fps frame, the same in a second at any frame rate, on real time.

#include "platform/engine/core/component.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

class Scale_Animation : public engine::Component {
public:
    void start() override;
    void update() override;

    void Scale_Ani_Start();
    void Scale_Ani_Stop();
    engine::Routine Delay_Scale();

    bool pulsing() const { return !Start_Stop; }
    bool enlarged() const { return Scaling; }

    // Share of the way to its size per second of real time, given as the 60 fps frame's share.
    static constexpr float kEase = 0.05f;

private:
    tween::EaseShare ease_;
    bool Start_Stop = true;
    bool Scaling = false;
    engine::RoutineHandle cycle_;
};

}  // namespace game
