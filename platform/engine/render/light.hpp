#pragma once
// The sun: one directional light along its object's forward axis, optionally casting shadows.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace engine {

class DirectionalLight : public Component {
public:
    DirectionalLight() { list_by_type<DirectionalLight>(); }
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1.0f;
    bool shadows = true;
};

}  // namespace engine
