#pragma once
// A bystander: plays one clip chosen by its flags, or walks to and fro, turning back every 7 to
// 10 seconds and mirrored front to back while it walks back.

#include "platform/engine/core/component.hpp"

namespace game {

class Character_Animation : public engine::Component {
public:
    bool Setting = false;
    bool Setting_Talk = false;
    bool Idle = false;
    bool Stand_Talk = false;
    bool Mitting = false;
    bool Phone_Talk = false;
    bool Walk = false;
    bool isForward = true;
    // The figure's local Z scale when it starts.
    float Get_Scale = 1;

    // Walking speed in units per second of game time.
    static constexpr float kWalkSpeed = 2;

    void start() override;
    void update() override;
    engine::Routine waitFor_Walk();
};

}  // namespace game
