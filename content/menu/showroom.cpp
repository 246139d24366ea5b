// The showroom's stand, cars, partner figures, camera and light, and the switch that shows it.
#include "content/menu/showroom.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "content/cars/car_factory.hpp"
#include "content/cars/car_file.hpp"
#include "content/pictures/garage_pictures.hpp"
#include "game/props/Rotate_OBJ.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/ui/text.hpp"

namespace content {

namespace {

using engine::Object;
using engine::Vec3;

engine::MaterialPtr material(const char* name, engine::Color c, float smooth, bool unlit = false,
                             engine::TexturePtr texture = nullptr) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = c;
    m->smoothness = smooth;
    m->unlit = unlit;
    m->texture = std::move(texture);
    return m;
}

Object& shape(engine::World& w, Object& parent, const char* name, engine::MeshPtr mesh, engine::MaterialPtr mat,
              Vec3 at) {
    Object& o = w.create_object(name, &parent);
    o.transform().set_local_position(at);
    o.add_component<engine::MeshRenderer>(std::move(mesh), std::vector<engine::MaterialPtr>{std::move(mat)});
    return o;
}

// The camera's two framings: the stand, and the row of partners.
using View = game::Showroom_Switch::View;
constexpr View kStandView{{3.7f, 1.9f, 4.9f}, {0, 0.62f, 0}};
// The partners stand behind the stand's camera, out of its sight.
constexpr float kPartnerRow = 12.0f;
constexpr View kPartnerView{{9.5f, 1.7f, kPartnerRow - 4.6f}, {9.5f, 1.05f, kPartnerRow}};

// A partner: blocks for hips, torso, head and hair, and limbs hanging from their joints.
struct Outfit {
    engine::Color shirt, trousers, skin, hair;
};
constexpr Outfit kOutfits[3] = {
    {{0.1f, 0.35f, 0.85f, 1}, {0.15f, 0.15f, 0.2f, 1}, {0.93f, 0.76f, 0.62f, 1}, {0.25f, 0.15f, 0.08f, 1}},
    {{0.85f, 0.15f, 0.2f, 1}, {0.9f, 0.9f, 0.92f, 1}, {0.55f, 0.38f, 0.26f, 1}, {0.08f, 0.06f, 0.05f, 1}},
    {{0.1f, 0.65f, 0.35f, 1}, {0.3f, 0.25f, 0.2f, 1}, {0.98f, 0.84f, 0.72f, 1}, {0.9f, 0.75f, 0.3f, 1}},
};

}  // namespace

Object& build_partner_figure(engine::World& w, int partner, Object* parent) {
    const Outfit& o = kOutfits[std::clamp(partner, 1, 3) - 1];
    auto shirt = material("Partner Shirt", o.shirt, 0.2f), legs = material("Partner Trousers", o.trousers, 0.2f);
    auto skin = material("Partner Skin", o.skin, 0.3f), hair = material("Partner Hair", o.hair, 0.3f);
    const auto box = engine::mesh_factory::box({1, 1, 1});
    auto sized = [&](Vec3 s) {
        auto m = std::make_shared<engine::Mesh>(*box);
        for (auto& v : m->vertices) v.position = {v.position.x * s.x, v.position.y * s.y, v.position.z * s.z};
        m->bounds_min = {-s.x / 2, -s.y / 2, -s.z / 2};
        m->bounds_max = {s.x / 2, s.y / 2, s.z / 2};
        return engine::MeshPtr(m);
    };
    Object& root = w.create_object("Partner_" + std::to_string(partner), parent);
    Object& hips = w.create_object("Hips", &root);
    hips.transform().set_local_position({0, 0.95f, 0});
    shape(w, hips, "Torso", sized({0.5f, 0.7f, 0.28f}), shirt, {0, 0.35f, 0});
    Object& head = w.create_object("Head", &hips);
    head.transform().set_local_position({0, 0.72f, 0});
    shape(w, head, "Face", engine::mesh_factory::sphere(0.16f, 10, 16), skin, {0, 0.17f, 0});
    shape(w, head, "Hair", sized({0.3f, 0.1f, 0.3f}), hair, {0, 0.3f, -0.02f});
    // A face on the front (+z) of the head: eyes, brows and a mouth.
    auto dark = material("Partner Eyes", {0.06f, 0.05f, 0.05f, 1}, 0.6f);
    auto lips = material("Partner Mouth", {0.55f, 0.2f, 0.2f, 1}, 0.3f);
    const auto eye = engine::mesh_factory::sphere(0.024f, 6, 8);
    for (float side : {-1.0f, 1.0f}) {
        shape(w, head, "Eye", eye, dark, {side * 0.055f, 0.2f, 0.142f});
        shape(w, head, "Brow", sized({0.07f, 0.014f, 0.02f}), hair, {side * 0.058f, 0.245f, 0.14f});
    }
    shape(w, head, "Mouth", sized({0.075f, 0.018f, 0.02f}), lips, {0, 0.1f, 0.145f});
    for (float side : {-1.0f, 1.0f}) {
        Object& arm = w.create_object(side < 0 ? "Arm_L" : "Arm_R", &hips);
        arm.transform().set_local_position({side * 0.33f, 0.66f, 0});
        arm.transform().set_local_euler_angles({0, 0, side * 8});
        shape(w, arm, "Sleeve", sized({0.14f, 0.62f, 0.14f}), shirt, {0, -0.31f, 0});
        shape(w, arm, "Hand", sized({0.12f, 0.12f, 0.12f}), skin, {0, -0.66f, 0});
        Object& leg = w.create_object(side < 0 ? "Leg_L" : "Leg_R", &hips);
        leg.transform().set_local_position({side * 0.13f, 0, 0});
        shape(w, leg, "Leg", sized({0.18f, 0.92f, 0.2f}), legs, {0, -0.46f, 0});
    }
    return root;
}

Showroom build_showroom(engine::World& w) {
    Showroom s;
    Object& root = w.create_object("Showroom");
    s.root = &root;
    const GaragePictures& pics = garage_pictures();
    shape(w, root, "Floor", engine::mesh_factory::plane(40, 40, 10),
          material("Showroom Floor", {0.2f, 0.22f, 0.27f, 1}, 0.5f), {0, -0.02f, 0});
    // The room: a back wall and a side wall behind the stand (out of the partners' framing), a
    // skirting strip and light panels along the top, and a glowing ring on the floor round the stand.
    auto wall = material("Showroom Wall", {0.46f, 0.48f, 0.54f, 1}, 0.15f);
    auto trim = material("Showroom Trim", {0.15f, 0.16f, 0.2f, 1}, 0.4f);
    auto glow = material("Showroom Light Panel", {1.0f, 0.97f, 0.9f, 1}, 0.0f, true);
    auto accent = material("Showroom Accent", {0.95f, 0.55f, 0.12f, 1}, 0.3f);
    // The walls throw no shadow: the showroom's light stands in for lamps inside the room, and a
    // wall's shadow from it would cut across the floor and the other wall.
    Object& back_wall = shape(w, root, "Back Wall", engine::mesh_factory::box({40, 9, 0.3f}), wall, {0, 4.5f, -5.5f});
    Object& side_wall =
        shape(w, root, "Side Wall", engine::mesh_factory::box({0.3f, 9, 30}), wall, {-6.5f, 4.5f, 9.5f});
    for (Object* room_wall : {&back_wall, &side_wall})
        room_wall->get_component<engine::MeshRenderer>()->set_casts_shadows(false);
    shape(w, root, "Back Skirting", engine::mesh_factory::box({40, 0.35f, 0.34f}), trim, {0, 0.17f, -5.5f});
    shape(w, root, "Side Skirting", engine::mesh_factory::box({0.34f, 0.35f, 30}), trim, {-6.5f, 0.17f, 9.5f});
    shape(w, root, "Accent Stripe", engine::mesh_factory::box({40, 0.12f, 0.34f}), accent, {0, 1.3f, -5.5f});
    shape(w, root, "Side Accent Stripe", engine::mesh_factory::box({0.34f, 0.12f, 30}), accent, {-6.5f, 1.3f, 9.5f});
    for (float x : {-4.5f, -1.0f, 2.5f, 6.0f})
        shape(w, root, "Light Panel", engine::mesh_factory::box({2.4f, 0.35f, 0.34f}), glow, {x, 5.6f, -5.5f});
    for (float z : {-3.0f, 1.0f, 5.0f})
        shape(w, root, "Light Panel", engine::mesh_factory::box({0.34f, 0.35f, 2.4f}), glow, {-6.5f, 5.6f, z});
    shape(w, root, "Stand Ring", engine::mesh_factory::cylinder(3.12f, 0.02f, 48), trim, {0, -0.005f, 0});
    Object& stand = w.create_object("Stand", &root);
    shape(w, stand, "Plinth", engine::mesh_factory::cylinder(3.0f, 0.16f, 48),
          material("Stand", {1, 1, 1, 1}, 0.7f, false, pics.floor), {0, 0.0f, 0});
    // The stand turns a tenth of a degree a frame about its own up axis.
    Object& turntable = w.create_object("Turntable", &stand);
    turntable.transform().set_local_position({0, 0.08f, 0});
    auto& spin = turntable.add_component<game::Rotate_OBJ_Y>();
    spin.Value = 0.15f;
    s.car_1 = &build_display_car(w, 1, &turntable);
    s.car_2 = &build_display_car(w, 2, &turntable);
    // The display models stand on their wheels: lift them so the tyres touch the stand.
    for (Object* car : {s.car_1, s.car_2}) car->transform().set_local_position({0, 0.14f, 0});
    s.car_2->set_active(false);

    auto ring = material("Partner Highlight", {1, 0.8f, 0.2f, 1}, 0.2f, true);
    for (int p = 1; p <= 3; ++p) {
        const float x = 8.0f + 1.5f * static_cast<float>(p - 1);
        Object& spot = shape(w, root, "Partner_Spot", engine::mesh_factory::cylinder(0.55f, 0.04f, 32),
                             material("Partner Spot", {0.3f, 0.32f, 0.38f, 1}, 0.4f), {x, 0.02f, kPartnerRow});
        Object& fig = build_partner_figure(w, p, &spot);
        fig.transform().set_local_euler_angles({0, 180, 0});
        s.partners[static_cast<std::size_t>(p - 1)] = &fig;
        Object& hl = shape(w, spot, "Highlight", engine::mesh_factory::cylinder(0.62f, 0.02f, 32), ring, {0, 0.0f, 0});
        // Off until the garage shows the chosen partner's.
        hl.set_active(false);
        s.highlights[static_cast<std::size_t>(p - 1)] = &hl;
    }

    Object& cam = w.create_object("Showroom Camera", &root);
    auto& camera = cam.add_component<engine::Camera>();
    camera.background = {0.1f, 0.11f, 0.15f, 1};
    camera.field_of_view = 50;
    // A portrait screen sees the whole stand, as wide as a 4:3 screen does.
    camera.keep_width_below_aspect = 4.0f / 3.0f;
    game::Showroom_Switch::aim(cam, kStandView);
    Object& sun = w.create_object("Showroom Light", &root);
    sun.transform().set_euler_angles({55, -30, 0});
    sun.add_component<engine::DirectionalLight>().intensity = 1.1f;

    auto& view = w.create_object("Showroom_Switch").add_component<game::Showroom_Switch>();
    view.stand_view = kStandView;
    view.partner_view = kPartnerView;
    view.car_names = {shipped_car(1).name, shipped_car(2).name};
    view.car_1 = s.car_1;
    view.car_2 = s.car_2;
    view.camera = &cam;
    view.sun = &sun;
    s.view = &view;
    // The showroom itself stays active: hiding and showing an object whose children are hidden
    // would wake those children's renderers too. Without its camera nothing of it is drawn.
    cam.set_active(false);
    sun.set_active(false);
    return s;
}

}  // namespace content
