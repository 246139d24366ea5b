#pragma once
// The meshes of a car, generated from its file: the painted hull lofted through its stations with
// arches over the wheels, the glass cabin with its painted roof and pillars, the sticker bands on
// the flanks, bumpers, grille, lights, mirrors, the spoiler wing, and the wheel: tyre, the six rims and
// the drive ring on the sidewall. Pure computation; the background loader runs it.

#include <vector>

#include "content/cars/car_file.hpp"
#include "platform/engine/render/mesh.hpp"

namespace content {

struct CarMeshes {
    engine::MeshPtr hull, roof, pillars, mirrors;  // painted
    engine::MeshPtr glass;
    engine::MeshPtr sticker;  // both flanks, u running front to back along each
    engine::MeshPtr bumpers, grille, headlights, taillights, sills;
    engine::MeshPtr wing, struts;
    engine::MeshPtr tyre, drive_ring;
    // The six rim designs, design k at k - 1, each with its own shape.
    std::vector<engine::MeshPtr> rims;
    engine::MeshPtr driver_torso, driver_head;
    // Where the wheel's centre sits below its mount when the car stands still.
    float rest_drop = 0;
};

CarMeshes make_car_meshes(const CarFile& car);

// The car seen from its right side, in (z, y) metres: the hull's outline (over the top from the
// back, then along the underside with its arches) and the cabin's, for pictures of the car.
struct SideView {
    std::vector<engine::Vec2> hull, cabin;
    float wheel_centre = 0;
};
SideView side_view(const CarFile& car);

// The top of the hull at z, between the stations (smoothly), and its half width there.
float hull_top(const CarFile& car, float z);
float hull_half_width(const CarFile& car, float z);

}  // namespace content
