// Pickups, checkpoints and the goal: the "Diamond", the coin marker that places one, the checkpoint
// arch, and the goal bay that counts once all four wheels are on its pad.
#include <algorithm>

#include "content/library/course_library.hpp"
#include "content/library/mesh_shapes.hpp"
#include "content/prefabs/diamond_template.hpp"
#include "content/prefabs/prefab_library.hpp"
#include "game/level/LVL_Complete_CHK.hpp"
#include "game/level/RESET_LAST_POINT.hpp"
#include "game/props/Coin_Collect.hpp"
#include "game/props/Diamond_Collect.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/mesh_collider.hpp"
#include "platform/engine/physics/sphere_collider.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace content {

namespace {

using engine::Vec3;

// How far beyond the road's edge a checkpoint arch's posts stand: the kerb and a car's width.
constexpr float kArchClearance = 3.2f;

// Gives the placed diamond and the template the same gem, trigger and component. The gem is a
// child that only draws; the trigger and Diamond_Collect sit together on the object passed in.
void dress_diamond(engine::World& world, engine::Object& d) {
    CourseLibrary& lib = CourseLibrary::get();
    engine::Object& gem = world.create_object("Gem", &d);
    // The key holds no sizes, so other sizes would need another key.
    gem.add_component<engine::MeshRenderer>(lib.mesh("diamond", [] { return shapes::diamond(0.45f, 0.9f); }),
                                            std::vector<engine::MaterialPtr>{lib.material("diamond")});
    d.add_component<engine::SphereCollider>(0.9f).set_is_trigger(true);
    d.add_component<game::Diamond_Collect>();
}

engine::Object& diamond(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& d = prefab::root(ctx, p, pose, "Diamond");
    // The lift must follow root(), which sets the position from the pose. It is added in the
    // course's space, so a tilted pose still lifts straight up: y 2 becomes 3.
    d.transform().set_local_position(d.transform().local_position() + Vec3{0, 1.0f, 0});
    dress_diamond(ctx.world, d);
    // Dereferenced without a check because dress_diamond has just added the component.
    auto& pick = *d.get_component<game::Diamond_Collect>();
    pick.Value = static_cast<float>(p.number("Value", 1));
    return d;
}

// A gold hoop turning about its axis, open in the middle; the diamond it places hovers inside it.
engine::Object& coin_marker(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Coin Marker");
    o.transform().set_local_position(o.transform().local_position() + Vec3{0, 1.0f, 0});
    engine::Object& ring = prefab::part(ctx, o, "Ring", {},
                                        ctx.library.mesh("coin_hoop", [] { return shapes::hoop(0.72f, 0.07f); }), "coin");
    ring.transform().set_local_euler_angles({90, 0, 0});
    auto& coin = o.add_component<game::Coin_Collect>();
    coin.Rotate = p.flag("Rotate", false);
    coin.Value = static_cast<float>(p.number("Value", 1));
    return o;
}

// An arch over the road; passing under it moves the reset marker here. Its posts stand a car's
// width beyond the kerbs and are soft (inflatable): a car that clips one drives through it.
engine::Object& checkpoint(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Checkpoint");
    const float half = pose.road_width / 2 + kArchClearance;
    constexpr float kHeight = 5;
    for (float side : {-1.0f, 1.0f})
        prefab::part(ctx, o, "Post", {side * half, kHeight / 2, 0}, prefab::box(ctx.library, {0.5f, kHeight, 0.5f}),
                     "checkpoint");
    prefab::part(ctx, o, "Banner", {0, kHeight, 0}, prefab::box(ctx.library, {half * 2 + 0.5f, 0.9f, 0.3f}),
                 "checkpoint");
    o.add_component<engine::BoxCollider>(Vec3{half * 2 - 0.6f, 4, 1.5f}, Vec3{0, 2, 0}).set_is_trigger(true);
    o.add_component<game::RESET_LAST_POINT>();
    return o;
}

// The goal: a chequered pad across the road with a low wall at its far end and a beacon over it,
// open at both sides so a car arriving off-line slides on instead of sticking against a wall. Its
// trigger covers the pad only, so a car counts once all four wheels have been on it.
engine::Object& goal_pad(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Goal");
    const float width = static_cast<float>(p.number("width", std::max(5.0f, pose.road_width - 1)));
    const float length = static_cast<float>(p.number("length", 7));
    engine::Object& pad =
        prefab::part(ctx, o, "Pad", {0, 0.02f, length / 2}, prefab::box(ctx.library, {width, 0.06f, length}), "goal");
    pad.add_component<engine::BoxCollider>(Vec3{width, 1.2f, length}, Vec3{0, 0.6f, 0}).set_is_trigger(true);
    pad.add_component<game::LVL_Complete_CHK>();
    auto wall = [&](Vec3 at, Vec3 size) {
        engine::Object& w = prefab::part(ctx, o, "Bay Wall", at, prefab::box(ctx.library, size), "hazard");
        w.add_component<engine::BoxCollider>(size);
    };
    wall({0, 0.45f, length + 0.4f}, {width + 1.4f, 0.9f, 0.6f});
    engine::Object& beacon = prefab::part(ctx, o, "Beacon", {0, 6, length / 2},
                                          prefab::box(ctx.library, {width + 1.4f, 0.5f, 0.5f}), "beacon");
    for (float side : {-1.0f, 1.0f})
        prefab::part(ctx, beacon, "Mast", {side * (width / 2 + 0.5f), -3, 0}, prefab::box(ctx.library, {0.3f, 6, 0.3f}),
                     "paint_white");
    return o;
}

}  // namespace

// Needs no course, placement or pose: the object has no parent, keeps its initial transform, and
// its Value stays as the component sets it.
engine::Object& build_diamond_template(engine::World& world) {
    engine::Object& d = world.create_object("Diamond");
    dress_diamond(world, d);
    return d;
}

// The field names here must match the strings the builders read. Defaults live in the builders, so
// a changed range must still hold them, as 3.5 to 12 holds the goal's default width of 5.
void add_pickup_prefabs(PrefabLibrary& lib) {
    lib.add(prefab::make("Diamond", PrefabKind::Pickup, {prefab::number("Value", -30, 30)}, diamond));
    lib.add(prefab::make("coin_marker", PrefabKind::Pickup, {prefab::flag("Rotate"), prefab::number("Value", -30, 30)},
                         coin_marker));
    lib.add(prefab::make("checkpoint", PrefabKind::Checkpoint, {}, checkpoint));
    lib.add(prefab::make("goal_pad", PrefabKind::Goal,
                         {prefab::number("width", 3.5, 12), prefab::number("length", 5, 20)}, goal_pad));
}

}  // namespace content
