// Gathering the camera, light and meshes of a frame.
#include "platform/engine/render/frame_scene.hpp"

#include "platform/engine/core/drawn_pose.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/contact_shadow.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace engine {

// Takes a snapshot of the world for one frame: the camera and its matrices, then the light, the
// contact shadows and the meshes. One fraction of the physics step poses the camera, shadows and
// meshes alike, so they show the same moment and do not jitter against each other. Without a
// camera or a light those fields keep their defaults and the rest is still gathered. The camera
// and renderer pointers are borrowed from the world, so the result is only good while those
// components live.
FrameScene collect_frame_scene(const World& world, float aspect) {
    FrameScene f;
    f.settings = const_cast<World&>(world).render_settings();
    for (const Camera* c : world.live<Camera>()) {
        // Equal depths: the camera made first wins, whatever order the list is in.
        if (!f.camera || c->depth > f.camera->depth ||
            (c->depth == f.camera->depth && c->object().serial() < f.camera->object().serial()))
            f.camera = c;
    }
    // Simulated bodies (and what rides on them) are drawn between their last two physics states.
    const float fraction = world.time().fixed_step_fraction();
    if (f.camera) {
        const Transform& t = f.camera->object().transform();
        const PoseShift shift = drawn_shift(f.camera->object(), fraction);
        const Quat rotation = shift.moves() ? shift.rotation(t.rotation()) : t.rotation();
        f.camera_position = shift.moves() ? shift.point(t.position()) : t.position();
        f.camera_forward = rotation.rotate({0, 0, 1});
        f.near_plane = f.camera->near_clip_plane;
        // Keeps the depth range from being empty or reversed: near 0.3 with far 0.2 gives a far
        // plane of 1.3.
        f.far_plane = f.camera->far_clip_plane > f.near_plane ? f.camera->far_clip_plane : f.near_plane + 1;
        f.background = f.camera->background;
        f.view = Mat4::view_from(f.camera_position, rotation);
        // An aspect of 0 or less becomes 1 for the matrix; field_of_view_for answers it with the
        // plain angle.
        f.projection =
            Mat4::perspective(f.camera->field_of_view_for(aspect), aspect > 0 ? aspect : 1, f.near_plane, f.far_plane);
    }
    const DirectionalLight* light = nullptr;
    // The lowest serial wins, so the choice does not depend on the list's order.
    for (const DirectionalLight* l : world.live<DirectionalLight>())
        if (!light || l->object().serial() < light->object().serial()) light = l;
    if (const DirectionalLight* l = light) {
        f.has_light = true;
        f.light_direction = l->object().transform().forward().normalized();
        f.light_color = l->color;
        f.light_intensity = l->intensity;
        f.shadows = l->shadows;
    }
    for (const ContactShadow* c : world.live<ContactShadow>()) {
        // Whatever follows the fourth in list order is left out.
        if (f.contact_shadows.size() >= FrameScene::kMaxContactShadows) break;
        const Transform& t = c->object().transform();
        const PoseShift shift = drawn_shift(c->object(), fraction);
        const Quat rotation = shift.moves() ? shift.rotation(t.rotation()) : t.rotation();
        f.contact_shadows.push_back({shift.moves() ? shift.point(t.position()) : t.position(),
                                     rotation.rotate({0, 0, 1}), c->half_width, c->half_length, c->strength});
    }
    // An upper bound, since renderers without a mesh or indices are skipped.
    f.items.reserve(world.live<MeshRenderer>().size());
    for (const MeshRenderer* r : world.live<MeshRenderer>()) {
        if (!r->mesh() || r->mesh()->indices.empty()) continue;
        const Transform& t = r->object().transform();
        DrawItem d;
        d.renderer = r;
        d.mesh = r->mesh();
        auto mats = r->materials();
        if (!mats.empty()) d.material = mats.front();
        const PoseShift shift = drawn_shift(r->object(), fraction);
        // The shift changes position and rotation only; scale comes straight from the transform.
        d.model = shift.moves() ? Mat4::trs(shift.point(t.position()), shift.rotation(t.rotation()), t.lossy_scale())
                                : Mat4::trs(t.position(), t.rotation(), t.lossy_scale());
        d.casts_shadows = r->casts_shadows();
        f.items.push_back(std::move(d));
    }
    return f;
}

}  // namespace engine
