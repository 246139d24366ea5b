#pragma once
// Surface properties of a collider: grip, bounce, and a name the wheels match ground types by.

#include <memory>
#include <string>

namespace engine {

struct PhysicMaterial {
    std::string name;
    float friction = 0.6f;
    float bounciness = 0.0f;
};

using PhysicMaterialPtr = std::shared_ptr<const PhysicMaterial>;

}  // namespace engine
