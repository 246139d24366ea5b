#pragma once
// Pulses its element to 120 % and back, 0.4 s each way, until stopped.

#include "platform/engine/core/component.hpp"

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

private:
    bool Start_Stop = true;
    bool Scaling = false;
    engine::RoutineHandle cycle_;
};

}  // namespace game
