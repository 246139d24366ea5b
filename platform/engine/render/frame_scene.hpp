#pragma once
// Everything the renderer needs to draw one frame of the 3D scene, gathered from the world:
// the camera that draws (highest depth among the active ones), the sun, the sky and fog, and
// one entry per shown mesh renderer with its world matrix.

#include <vector>

#include "platform/engine/render/mat4.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace engine {

class World;
class Camera;
class MeshRenderer;

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    MeshPtr mesh;
    MaterialPtr material;  // the first slot; a renderer without materials draws white
    Mat4 model;
    bool casts_shadows = true;
};

// A soft shadow under an object: its ground point, its forward axis and the ellipse's size.
struct ContactShadowItem {
    Vec3 position;
    Vec3 forward{0, 0, 1};
    float half_width = 1, half_length = 2, strength = 0.5f;
};

struct FrameScene {
    const Camera* camera = nullptr;  // null: nothing to draw but the interface
    Mat4 view, projection;
    Vec3 camera_position;
    Vec3 camera_forward{0, 0, 1};
    float near_plane = 0.3f, far_plane = 1000.0f;
    Color background{0.45f, 0.65f, 0.9f, 1};

    bool has_light = false;
    Vec3 light_direction{0, -1, 0};  // the way the light travels
    Color light_color{1, 1, 1, 1};
    float light_intensity = 1;
    bool shadows = false;

    RenderSettings settings;
    std::vector<DrawItem> items;
    // At most kMaxContactShadows, the first made first.
    static constexpr std::size_t kMaxContactShadows = 4;
    std::vector<ContactShadowItem> contact_shadows;
};

FrameScene collect_frame_scene(const World& world, float aspect);

}  // namespace engine
