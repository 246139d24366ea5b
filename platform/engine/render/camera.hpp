#pragma once
// A camera looking down its object's forward axis. The one with the highest depth draws the scene.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace engine {

class Camera : public Component {
public:
    Camera() { list_by_type<Camera>(); }
    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
    Color background{0.45f, 0.65f, 0.9f, 1};
    int depth = 0;
};

}  // namespace engine
