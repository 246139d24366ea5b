#pragma once
// Scene-wide look: ambient light, fog and the sky material.

#include "platform/engine/render/material.hpp"

namespace engine {

struct RenderSettings {
    Color ambient{0.45f, 0.5f, 0.6f, 1};
    bool fog = false;
    Color fog_color{0.7f, 0.8f, 0.9f, 1};
    float fog_density = 0.004f;
    // Its "_Rotation" float turns the sky about the vertical, in degrees.
    MaterialPtr skybox;
    // A still screen (a showroom behind a menu): the 3D is drawn at the window's full resolution
    // whatever the quality, since a frame there has time to spare and jaggies show most.
    bool full_resolution = false;
};

}  // namespace engine
