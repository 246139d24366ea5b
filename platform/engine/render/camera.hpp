#pragma once
// A camera looking down its object's forward axis. The one with the highest depth draws the scene.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace engine {

class Camera : public Component {
public:
    Camera() { list_by_type<Camera>(); }
    float field_of_view = 60.0f;  // vertical, degrees
    // On a screen narrower than this (width over height) the view keeps the width it has at
    // this shape and sees more above and below instead: a portrait phone still sees the whole
    // of what a landscape one does across. 0 keeps the vertical field of view on every screen.
    float keep_width_below_aspect = 0;
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
    Color background{0.45f, 0.65f, 0.9f, 1};
    int depth = 0;

    // The vertical field of view on a screen of this shape, degrees.
    float field_of_view_for(float aspect) const;
};

}  // namespace engine
