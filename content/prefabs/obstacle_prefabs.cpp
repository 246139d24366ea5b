// Obstacles: poles rising from the road, sliding blocks with their roller, hammers swinging across
// the road from a gantry, hanging balls on their chutes and the barrel that sets them loose.
#include "content/library/course_library.hpp"
#include "content/library/mesh_shapes.hpp"
#include "content/prefabs/prefab_library.hpp"
#include "game/props/Ball_Move.hpp"
#include "game/props/Ball_Move_Start.hpp"
#include "game/props/Fall_When_Hit.hpp"
#include "game/props/MoveObject_PlusRotate.hpp"
#include "game/props/Move_Hammer.hpp"
#include "game/props/Move_Pole.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/cylinder_collider.hpp"
#include "platform/engine/physics/mesh_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/physics/sphere_collider.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace content {

namespace {

using engine::Vec3;

engine::Rigidbody& kinematic(engine::Object& o, float mass) {
    auto& rb = o.add_component<engine::Rigidbody>(mass);
    rb.set_is_kinematic(true);
    return rb;
}

// A striped pole standing on the road; it sinks `value` metres into it and rises again.
engine::Object& pole(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Pole");
    const float height = static_cast<float>(p.number("height_m", 2.4));
    o.transform().set_local_position(o.transform().local_position() + Vec3{0, height / 2, 0});
    engine::Object& body = prefab::part(ctx, o, "Body", {}, prefab::cylinder(ctx.library, 0.35f, height), "hazard");
    body.add_component<engine::CylinderCollider>(0.35f, height);
    prefab::part(ctx, o, "Cap", {0, height / 2, 0}, prefab::cylinder(ctx.library, 0.4f, 0.12f), "paint_red");
    kinematic(o, 200);
    auto& move = o.add_component<game::Move_Pole>();
    move.value = static_cast<float>(p.number("value", height));
    move.down = p.flag("down", true);
    move.up = p.flag("up", false);
    move.end = static_cast<float>(p.number("end", 0));
    return o;
}

// A block that slides across the road with a spiked roller on top.
engine::Object& sliding_block(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Sliding Block");
    o.transform().set_local_position(o.transform().local_position() + Vec3{0, 0.75f, 0});
    engine::Object& body = prefab::part(ctx, o, "Body", {}, prefab::box(ctx.library, {2.4f, 1.5f, 2.0f}), "hazard");
    body.add_component<engine::BoxCollider>(Vec3{2.4f, 1.5f, 2.0f});
    engine::Object& roller = prefab::part(ctx, o, "Roller", {0, 1.2f, 0}, nullptr, "");
    engine::Object& drum = prefab::part(ctx, roller, "Drum", {}, prefab::cylinder(ctx.library, 0.45f, 1.8f), "steel");
    drum.transform().set_local_euler_angles({90, 0, 0});
    drum.add_component<engine::CylinderCollider>(0.45f, 1.8f);
    for (int i = 0; i < 4; ++i) {
        engine::Object& spike =
            prefab::part(ctx, roller, "Spike", {}, prefab::box(ctx.library, {1.3f, 0.12f, 0.12f}), "metal");
        spike.transform().set_local_euler_angles({0, 0, 45.0f * static_cast<float>(i)});
    }
    kinematic(o, 400);
    auto& move = o.add_component<game::MoveObject_PlusRotate>();
    move.Distance = static_cast<float>(p.number("Distance", 0.8));
    move.delay_Time = static_cast<float>(p.number("delay_Time", 2));
    move.Speed = static_cast<float>(p.number("Speed", 2));
    move.Left = p.flag("Left", true);
    move.right = p.flag("right", false);
    move.Rotate_Obj = &roller;
    return o;
}

// A gantry over the road with a hammer hanging from its beam; the hammer swings about an axis
// along the road, so it sweeps across it.
engine::Object& hammer(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Hammer Gantry");
    const float half = pose.road_width / 2 + 1.5f;
    constexpr float kTop = 7.5f;
    auto post = prefab::box(ctx.library, {0.6f, kTop, 0.6f});
    for (float side : {-1.0f, 1.0f}) {
        engine::Object& post_obj = prefab::part(ctx, o, "Post", {side * half, kTop / 2, 0}, post, "metal");
        post_obj.add_component<engine::BoxCollider>(Vec3{0.6f, kTop, 0.6f});
    }
    prefab::part(ctx, o, "Beam", {0, kTop, 0}, prefab::box(ctx.library, {half * 2 + 0.6f, 0.6f, 0.8f}), "hazard");
    engine::Object& pivot = ctx.world.create_object("Hammer", &o);
    pivot.transform().set_local_position({0, kTop - 0.3f, 0});
    // Local X of the pivot runs along the road.
    pivot.transform().set_local_euler_angles({static_cast<float>(p.number("start_angle", 0)), 90, 0});
    prefab::part(ctx, pivot, "Arm", {0, -2.6f, 0}, prefab::box(ctx.library, {0.3f, 5.2f, 0.3f}), "steel");
    engine::Object& head =
        prefab::part(ctx, pivot, "Head", {0, -5.6f, 0}, prefab::cylinder(ctx.library, 0.8f, 2.2f), "paint_red");
    head.transform().set_local_euler_angles({90, 0, 0});
    head.add_component<engine::CylinderCollider>(0.8f, 2.2f);
    kinematic(pivot, 500);
    auto& move = pivot.add_component<game::Move_Hammer>();
    move.value = static_cast<float>(p.number("value", 1.5));
    return o;
}

// A ball resting at the top of a chute beside the road, still until something knocks it or a
// release barrel is hit; then it rolls down the chute and across the road.
engine::Object& ball(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Ball Chute");
    const float radius = static_cast<float>(p.number("radius", 1.1));
    // The chute runs from its high end down to the road edge, along its local +z.
    const float length = static_cast<float>(p.number("chute", 10));
    const float rise = length * 0.3f;
    auto chute = ctx.library.mesh("chute:" + std::to_string(length), [=] {
        return engine::mesh_factory::ramp({3.2f, rise, length});
    });
    engine::Object& slope = prefab::part(ctx, o, "Chute", {0, 0, -length / 2}, chute, "wood");
    slope.transform().set_local_euler_angles({0, 180, 0});
    slope.add_component<engine::MeshCollider>(chute).set_material(ctx.library.surface("wood"));
    engine::Object& b = ctx.world.create_object(p.name.empty() ? "Ball" : p.name, &ctx.course);
    b.set_tag("BALL");
    b.transform().set_position(o.transform().position() +
                               o.transform().rotation().rotate({0, rise + radius + 0.05f, -length + 1.5f}));
    b.add_component<engine::MeshRenderer>(prefab::sphere(ctx.library, radius),
                                          std::vector<engine::MaterialPtr>{prefab::material(ctx, "rock")});
    b.add_component<engine::SphereCollider>(radius);
    kinematic(b, 300);
    b.add_component<game::Ball_Move>();
    if (!p.name.empty()) ctx.named[p.name] = &b;
    return o;
}

// A barrel on the road; hitting it sets loose the balls it names. It floats a hair above the road
// until then, since the switch answers any collision and resting on the road would be one. Knocked
// about, it rolls like the balls, so failure surfaces take it away as they do them.
engine::Object& release_barrel(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Release Barrel", "BALL");
    o.transform().set_local_position(o.transform().local_position() + Vec3{0, 0.68f, 0});
    prefab::part(ctx, o, "Drum", {}, prefab::cylinder(ctx.library, 0.45f, 1.2f), "hazard");
    o.add_component<engine::CylinderCollider>(0.45f, 1.2f);
    o.add_component<engine::Rigidbody>(25.0f).set_use_gravity(false);
    o.add_component<game::Fall_When_Hit>();
    auto& release = o.add_component<game::Ball_Move_Start>();
    const std::vector<std::string> names = p.names("Ball");
    ctx.links.push_back([&ctx, &release, names] {
        for (const std::string& n : names)
            if (auto it = ctx.named.find(n); it != ctx.named.end()) release.Ball.push_back(it->second);
    });
    return o;
}

}  // namespace

void add_obstacle_prefabs(PrefabLibrary& lib) {
    lib.add(prefab::make("pole", PrefabKind::Obstacle,
                         {prefab::number("value", 0, 10), prefab::flag("down"), prefab::flag("up"),
                          prefab::number("end", -10, 10), prefab::number("height_m", 0.5, 6)},
                         pole));
    lib.add(prefab::make("sliding_block", PrefabKind::Obstacle,
                         {prefab::number("Distance", 0, 30), prefab::number("delay_Time", 0.1, 30),
                          prefab::number("Speed", 0, 30), prefab::flag("Left"), prefab::flag("right")},
                         sliding_block));
    lib.add(prefab::make("hammer", PrefabKind::Obstacle,
                         {prefab::number("value", -10, 10), prefab::number("start_angle", 0, 80)}, hammer));
    lib.add(prefab::make("ball", PrefabKind::Obstacle,
                         {prefab::number("radius", 0.4, 3), prefab::number("chute", 4, 30)}, ball));
    lib.add(prefab::make("release_barrel", PrefabKind::Obstacle, {prefab::names("Ball")}, release_barrel));
}

}  // namespace content
