// Gathering the camera, light and meshes of a frame.
#include "platform/engine/render/frame_scene.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace engine {

FrameScene collect_frame_scene(const World& world, float aspect) {
    FrameScene f;
    f.settings = const_cast<World&>(world).render_settings();
    for (const Camera* c : world.find_all_components<Camera>()) {
        if (!c->enabled()) continue;
        if (!f.camera || c->depth > f.camera->depth) f.camera = c;
    }
    if (f.camera) {
        const Transform& t = f.camera->object().transform();
        f.camera_position = t.position();
        f.camera_forward = t.forward();
        f.near_plane = f.camera->near_clip_plane;
        f.far_plane = f.camera->far_clip_plane > f.near_plane ? f.camera->far_clip_plane : f.near_plane + 1;
        f.background = f.camera->background;
        f.view = Mat4::view_from(f.camera_position, t.rotation());
        f.projection = Mat4::perspective(f.camera->field_of_view, aspect > 0 ? aspect : 1, f.near_plane, f.far_plane);
    }
    for (const DirectionalLight* l : world.find_all_components<DirectionalLight>()) {
        if (!l->enabled()) continue;
        f.has_light = true;
        f.light_direction = l->object().transform().forward().normalized();
        f.light_color = l->color;
        f.light_intensity = l->intensity;
        f.shadows = l->shadows;
        break;
    }
    for (const MeshRenderer* r : world.find_all_components<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh() || r->mesh()->indices.empty()) continue;
        const Transform& t = r->object().transform();
        DrawItem d;
        d.renderer = r;
        d.mesh = r->mesh();
        auto mats = r->materials();
        if (!mats.empty()) d.material = mats.front();
        d.model = Mat4::trs(t.position(), t.rotation(), t.lossy_scale());
        d.casts_shadows = r->casts_shadows();
        f.items.push_back(std::move(d));
    }
    return f;
}

}  // namespace engine
