#pragma once
// The shapes the game's content is built from, generated with normals and texture coordinates.
// All are centred on the origin unless said otherwise; y is up, z forward.

#include "platform/engine/render/mesh.hpp"

namespace engine::mesh_factory {

MeshPtr box(Vec3 size);
// Axis along y.
MeshPtr cylinder(float radius, float height, int segments = 24);
MeshPtr sphere(float radius, int rings = 12, int segments = 24);
// A wedge rising along +z from height 0 to `size.y`, sitting on y = 0.
MeshPtr ramp(Vec3 size);
// A flat square on y = 0, facing up.
MeshPtr plane(float width, float depth, float uv_repeat = 1);
// A tyre with a rim: a cylinder along x.
MeshPtr wheel(float radius, float width, int segments = 24);

}  // namespace engine::mesh_factory
