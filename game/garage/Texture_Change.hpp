#pragma once
// Dresses one surface of a car model: puts the paint, sticker or rim variant selected for the car
// chosen to drive into one material slot of its renderer (and the rim's shape into its mesh), when
// it starts and every frame. The car chosen to drive is the one the level drives (driven_car():
// car 1 while car 2 is selected but not owned), so the level's car always wears its own choices;
// the garage's model of a car not yet bought then wears car 1's.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh.hpp"

namespace game {

class Texture_Change : public engine::Component {
public:
    bool Color = true;
    bool Sticker = false;
    bool Wheel_Rim = false;
    // Working copy of the renderer's materials, refilled on every application.
    std::vector<engine::MaterialPtr> mats;
    // The six variants of this surface, selection v at v - 1.
    std::vector<engine::MaterialPtr> Car_Color;
    // The shapes of the six variants, selection v at v - 1, when they differ (the rims); the
    // renderer's mesh is swapped with the material.
    std::vector<engine::MeshPtr> Variant_Mesh;
    // The renderer's material slot that receives the variant.
    int POS = 0;

    void start() override { apply(); }
    void update() override { apply(); }

private:
    void apply();
};

}  // namespace game
