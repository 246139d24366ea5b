#pragma once
// Marks a wheel of a car model as driven or undriven by the drive type selected for the car
// chosen to drive (the one the level drives, see driven_car()), when it starts and every frame.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/render/material.hpp"

namespace game {

class Texture_Change_WheelDrive : public engine::Component {
public:
    std::vector<engine::MaterialPtr> mats;
    // Element 0 for a driven wheel, element 1 for an undriven one.
    std::vector<engine::MaterialPtr> Car_Color;
    int POS = 0;
    bool FL = false, FR = false, RL = false, RR = false;

    void start() override { Check_Drive(); }
    void update() override { Check_Drive(); }
    void Check_Drive();
};

}  // namespace game
