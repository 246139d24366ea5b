#pragma once
// Meshes the courses need beyond the engine's basic shapes: road ribbons that follow a curve
// (with banking and solid sides), cones for trees, the diamond's double pyramid and flag cloth.

#include <vector>

#include "platform/engine/render/mesh.hpp"

namespace content::shapes {

// One cross-section of a ribbon: its centre, the direction to its right and its up direction.
struct Section {
    engine::Vec3 centre;
    engine::Vec3 right;
    engine::Vec3 up;
    float distance = 0;  // along the path from its first section, in metres
};

// A strip from `left` to `right` metres across each section (negative is left of centre).
// Texture u runs 0 to 1 across, v one unit every `v_metres` along. With `depth` above 0 the strip
// is a solid slab of that thickness, sides and bottom included.
engine::MeshPtr ribbon(const char* name, const std::vector<Section>& path, float left, float right, float v_metres,
                       float depth);
// A cone standing on y = 0.
engine::MeshPtr cone(float radius, float height, int segments = 12);
// A hoop (a ring of tube) about the y axis, centred on the origin: open in the middle.
engine::MeshPtr hoop(float radius, float tube, int segments = 24, int sides = 6);
// A gable roof standing on y = 0: `width` along x (the ridge's length), `depth` along z, rising to
// a ridge `height` high over the middle; sloped faces and the two gable ends.
engine::MeshPtr gable_roof(float width, float depth, float height);
// Two pyramids base to base, centred on the origin.
engine::MeshPtr diamond(float radius, float height);

}  // namespace content::shapes
