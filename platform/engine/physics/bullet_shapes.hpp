#pragma once
// Bullet shapes made from the colliders' own shape descriptions; used by the physics .cpp files.

#include <memory>

#include "platform/engine/physics/collider_shape.hpp"

class btCollisionShape;

namespace engine {

// Where a shape goes decides how a mesh is built: scenery, triggers and sensors keep its triangles,
// a body carries the mesh's convex hull.
enum class ShapeUse { Loose, OnBody };

std::unique_ptr<btCollisionShape> make_bullet_shape(const ColliderShape& shape, ShapeUse use);

}  // namespace engine
