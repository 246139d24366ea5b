// Scenery beside the road (trees, pines, palms, rocks, grandstands, flags, windmills, spinning
// signs, houses, containers, crates, fences, cranes, barriers, tyre stacks, lamps, buoys) and the failure surfaces
// (a pool of water, a drop into the void) that end the level when the car falls in.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/library/course_library.hpp"
#include "content/library/mesh_shapes.hpp"
#include "content/prefabs/prefab_library.hpp"
#include "game/level/Over_Collision.hpp"
#include "game/props/Rotate_OBJ.hpp"
#include "game/props/Rotation_Obj.hpp"
#include "game/props/Water_Splash.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/cylinder_collider.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace content {

namespace {

using engine::Vec3;

// Turns a placement and its resolved pose into a small group of engine objects. Each builder makes
// its root first, directly or through solid_box, then adds parts in the root's local space, where
// y = 0 is the placement's own height, and returns the root. Colliders and moving components go on
// the particular object that should block, trigger or turn. Defaults stand in the builders'
// p.number, p.text and p.flag calls, while the permitted ranges stand in add_scenery_prefabs, so
// the two must be changed together.
engine::Object& tree(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Tree");
    // Everything scales with h. At the default 6 the trunk is 2.4 tall, centred at 1.2 so that it
    // stands on the ground; the crown of radius 1.8 at 3.6 overlaps its top, and the smaller one
    // of radius 1.2 at 4.8 ends at exactly 6.
    const float h = static_cast<float>(p.number("size", 6));
    engine::Object& trunk =
        prefab::part(ctx, o, "Trunk", {0, h * 0.2f, 0}, prefab::cylinder(ctx.library, h * 0.05f, h * 0.4f), "bark");
    // The trunk alone gets a collider; the crowns are added without one.
    trunk.add_component<engine::CylinderCollider>(h * 0.05f, h * 0.4f);
    prefab::part(ctx, o, "Crown", {0, h * 0.6f, 0}, prefab::sphere(ctx.library, h * 0.3f), "leaves");
    prefab::part(ctx, o, "Crown Top", {h * 0.1f, h * 0.8f, 0}, prefab::sphere(ctx.library, h * 0.2f), "leaves");
    return o;
}

engine::Object& pine(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Pine");
    const float h = static_cast<float>(p.number("size", 8));
    engine::Object& trunk =
        prefab::part(ctx, o, "Trunk", {0, h * 0.15f, 0}, prefab::cylinder(ctx.library, h * 0.04f, h * 0.3f), "bark");
    trunk.add_component<engine::CylinderCollider>(h * 0.04f, h * 0.3f);
    // Three cones stacked upward, each narrower than the one below: at h = 8 the radii are 2.24,
    // 1.68 and 1.12. They are set 0.22 h apart but are 0.45 h tall, so they overlap and leave no
    // gap.
    for (int i = 0; i < 3; ++i) {
        const float k = static_cast<float>(i);
        prefab::part(ctx, o, "Needles", {0, h * (0.2f + 0.22f * k), 0},
                     prefab::cone(ctx.library, h * (0.28f - 0.07f * k), h * 0.45f), "leaves");
    }
    return o;
}

engine::Object& palm(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Palm");
    // Size changes the height alone; the trunk's radius and the fronds keep fixed measures, so a
    // tall palm looks slimmer.
    const float h = static_cast<float>(p.number("size", 7));
    engine::Object& trunk =
        prefab::part(ctx, o, "Trunk", {0, h / 2, 0}, prefab::cylinder(ctx.library, 0.22f, h), "bark");
    trunk.add_component<engine::CylinderCollider>(0.22f, h);
    // Six fronds 60 degrees apart, at 0 to 300, fill the full turn around the trunk's top, and
    // each is pitched by 20 degrees.
    for (int i = 0; i < 6; ++i) {
        engine::Object& frond =
            prefab::part(ctx, o, "Frond", {0, h, 0}, prefab::box(ctx.library, {0.6f, 0.05f, 3.2f}), "leaves");
        frond.transform().set_local_euler_angles({20, 60.0f * static_cast<float>(i), 0});
    }
    return o;
}

engine::Object& rock(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Rock");
    const float s = static_cast<float>(p.number("size", 2));
    engine::Object& r = prefab::part(ctx, o, "Stone", {0, s * 0.3f, 0}, prefab::sphere(ctx.library, s), "rock");
    // The squash is set on the stone, not on the root, which already carries the placement's
    // scale. At s = 2 the sphere's half-height becomes 1.2 around a centre at 0.6, so it is sunk
    // 0.6 into the ground and shows 1.8 above it.
    r.transform().set_local_scale({1.2f, 0.6f, 1});
    r.add_component<engine::BoxCollider>(Vec3{s * 1.8f, s * 0.9f, s * 1.5f});
    return o;
}

// Stepped seats with a roof, facing the road (its local -x side faces the road when placed with
// the heading the course gives).
engine::Object& stand(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Grandstand");
    const float length = static_cast<float>(p.number("length", 16));
    // Each step is a full block from the ground up rather than a floating slab. The heights are
    // 0.8, 2.0, 3.2 and 4.4, and centring each at half its height keeps the bottoms at 0; the last
    // one sits at 2.2.
    for (int i = 0; i < 4; ++i) {
        const float k = static_cast<float>(i);
        engine::Object& step = prefab::part(ctx, o, "Step", {k * 1.2f, 0.4f + k * 0.6f, 0},
                                            prefab::box(ctx.library, {1.2f, 0.8f + k * 1.2f, length}), "concrete");
        step.transform().set_local_position({k * 1.2f, (0.8f + k * 1.2f) / 2, 0});
        step.add_component<engine::BoxCollider>(Vec3{1.2f, 0.8f + k * 1.2f, length});
    }
    // Spans x from -0.6 to 5.4, covering the steps, which end at 4.2, and the columns at 4.8
    // behind them. The extra metre of length overhangs each end by half a metre.
    prefab::part(ctx, o, "Roof", {2.4f, 6.5f, 0}, prefab::box(ctx.library, {6, 0.25f, length + 1}),
                 p.text("color", "paint_blue"));
    for (float z : {-length / 2, length / 2})
        prefab::part(ctx, o, "Column", {4.8f, 3.25f, z}, prefab::box(ctx.library, {0.3f, 6.5f, 0.3f}), "steel");
    return o;
}

engine::Object& flag(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Flag");
    prefab::part(ctx, o, "Mast", {0, 4, 0}, prefab::cylinder(ctx.library, 0.08f, 8), "paint_white");
    // The cloth swings about the mast as the wind turns it.
    engine::Object& vane = ctx.world.create_object("Vane", &o);
    // An empty object on the mast's axis serves as the pivot. The cloth is 2 wide and centred 1
    // away, so its inner edge lies on the axis; with Rotation_Obj on the cloth itself it would
    // turn about its own middle instead.
    vane.transform().set_local_position({0, 7.2f, 0});
    prefab::part(ctx, vane, "Cloth", {1.0f, 0, 0}, prefab::box(ctx.library, {2, 1.2f, 0.05f}),
                 p.text("color", "paint_red"));
    vane.add_component<game::Rotation_Obj>().value = static_cast<float>(p.number("value", 0.3));
    return o;
}

engine::Object& windmill(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Windmill");
    engine::Object& tower =
        prefab::part(ctx, o, "Tower", {0, 6, 0}, prefab::cylinder(ctx.library, 0.5f, 12), "paint_white");
    tower.add_component<engine::CylinderCollider>(0.5f, 12.0f);
    // Pushed forward to z = 0.7 so that the blades, 0.1 thick, turn in front of the tower, whose
    // radius is 0.5.
    engine::Object& hub = prefab::part(ctx, o, "Hub", {0, 12, 0.7f}, prefab::sphere(ctx.library, 0.45f), "paint_white");
    for (int i = 0; i < 3; ++i) {
        engine::Object& blade =
            prefab::part(ctx, hub, "Blade", {}, prefab::box(ctx.library, {0.5f, 5, 0.1f}), "paint_white");
        blade.transform().set_local_euler_angles({0, 0, 120.0f * static_cast<float>(i)});
        // The rotation must be set before this line, which reads it back to swing the offset round
        // with the blade. A blade 5 long centred 2.6 out runs from 0.1 to 5.1 from the hub's
        // centre; the one at 120 degrees has its centre 1.3 below the hub.
        blade.transform().set_local_position(blade.transform().local_rotation().rotate({0, 2.6f, 0}));
    }
    // Placed on the hub, so the blades turn with it as its children while the tower stays still.
    auto& spin = hub.add_component<game::Rotate_OBJ>();
    spin.Value = static_cast<float>(p.number("Value", 1.2));
    spin.Left = p.flag("Left", true);
    spin.right = p.flag("right", false);
    return o;
}

// A sign on a post that tumbles about its horizontal axis.
engine::Object& spinner(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Spinning Sign");
    prefab::part(ctx, o, "Post", {0, 2, 0}, prefab::box(ctx.library, {0.25f, 4, 0.25f}), "steel");
    // The sign's half-height is 0.6, so at 4.6 its lower edge just meets the post's top at 4.0. A
    // taller sign or a lower position would cut into the post.
    engine::Object& sign = prefab::part(ctx, o, "Sign", {0, 4.6f, 0}, prefab::box(ctx.library, {3, 1.2f, 0.15f}),
                                        p.text("color", "paint_yellow"));
    // Goes on the sign alone, which leaves the post and the root unmoved.
    auto& spin = sign.add_component<game::Rotate_OBJ_X>();
    spin.Value = static_cast<float>(p.number("Value", 1.5));
    spin.Left = p.flag("Left", true);
    spin.right = p.flag("right", false);
    return o;
}

// Shared by the house and the barrier. The root stays at ground level and the body is raised by
// half its height, so what a caller adds to the returned root is measured from the ground. The
// collider sits on the body and therefore needs no offset.
engine::Object& solid_box(BuildContext& ctx, const Placement& p, const Pose& pose, const char* name, Vec3 size,
                          const std::string& material) {
    engine::Object& o = prefab::root(ctx, p, pose, name);
    engine::Object& b = prefab::part(ctx, o, "Body", {0, size.y / 2, 0}, prefab::box(ctx.library, size), material);
    b.add_component<engine::BoxCollider>(size);
    return o;
}

// A cottage: walls, a pitched roof with a chimney, a door with a step, and framed windows on
// every side.
engine::Object& house(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = solid_box(ctx, p, pose, "House", {7, 4, 6}, p.text("color", "paint_white"));
    // The sizes are written out in the key as well as in the call, so change both together, or the
    // name would describe another mesh. The roof sits at the walls' top, 4, and at 7.8 by 6.8 it
    // overhangs the 7 by 6 walls by 0.4 on each side.
    prefab::part(ctx, o, "Roof", {0, 4, 0},
                 ctx.library.mesh("gable_roof:7.8:6.8:2.4", [] { return shapes::gable_roof(7.8f, 6.8f, 2.4f); }),
                 "roof");
    prefab::part(ctx, o, "Chimney", {2.2f, 5.4f, -1.2f}, prefab::box(ctx.library, {0.7f, 1.8f, 0.7f}), "brick");
    // The front wall's face is at z = 3. The door spans 2.99 to 3.05, so its back is buried in the
    // wall and its front stands clear, which keeps the two faces from flickering in the same
    // plane.
    prefab::part(ctx, o, "Door", {0, 1.1f, 3.02f}, prefab::box(ctx.library, {1.2f, 2.2f, 0.06f}), "wood");
    prefab::part(ctx, o, "Step", {0, 0.1f, 3.3f}, prefab::box(ctx.library, {1.8f, 0.2f, 0.6f}), "concrete");
    auto frame = prefab::box(ctx.library, {1.3f, 1.2f, 0.05f});
    // Thicker than the frame by 0.02 and centred at the same spot, so the glass shows 0.01 in
    // front of the frame instead of sharing its face.
    auto pane = prefab::box(ctx.library, {1.05f, 0.95f, 0.07f});
    // The end windows have x and z swapped in the mesh itself, so they need no rotation.
    auto side_frame = prefab::box(ctx.library, {0.05f, 1.2f, 1.3f});
    auto side_pane = prefab::box(ctx.library, {0.07f, 0.95f, 1.05f});
    // Front beside the door, the back, and one on each end.
    for (float x : {-2.3f, 2.3f}) {
        for (float z : {3.01f, -3.01f}) {
            prefab::part(ctx, o, "Window Frame", {x, 2.3f, z}, frame, "paint_white");
            prefab::part(ctx, o, "Window", {x, 2.3f, z}, pane, "glass");
        }
    }
    for (float x : {3.51f, -3.51f}) {
        prefab::part(ctx, o, "Window Frame", {x, 2.3f, 0}, side_frame, "paint_white");
        prefab::part(ctx, o, "Window", {x, 2.3f, 0}, side_pane, "glass");
    }
    // A back garden (away from the road the door faces), fenced with posts and rails.
    constexpr float kGardenX = 4.5f, kGardenBack = -8.5f, kWall = -3.0f, kFenceHeight = 1.0f;
    // A fixed key is enough because the garden's measures are constants, the same for every house.
    // The three runs form a U: out from the back wall on one side, across the back, and in again
    // on the other, with the house closing the fourth side.
    auto garden = ctx.library.mesh("house_garden_fence", [] {
        std::vector<shapes::Block> parts;
        for (const auto& [from, to] : {std::pair{Vec3{-kGardenX, 0, kWall}, Vec3{-kGardenX, 0, kGardenBack}},
                                       std::pair{Vec3{-kGardenX, 0, kGardenBack}, Vec3{kGardenX, 0, kGardenBack}},
                                       std::pair{Vec3{kGardenX, 0, kGardenBack}, Vec3{kGardenX, 0, kWall}}}) {
            const auto run = shapes::fence_run(from, to, kFenceHeight);
            parts.insert(parts.end(), run.begin(), run.end());
        }
        return shapes::blocks("house_garden_fence", parts);
    });
    engine::Object& fence = prefab::part(ctx, o, "Garden Fence", {}, garden, "wood");
    // Here -3 - (-8.5) = 5.5, so the side colliders are centred at z = -3 - 2.75 = -5.75. Plain
    // boxes stand in for the posts and rails, one for each of the three runs.
    const float depth = kWall - kGardenBack;
    for (float x : {-kGardenX, kGardenX})
        fence.add_component<engine::BoxCollider>(Vec3{0.3f, kFenceHeight, depth},
                                                 Vec3{x, kFenceHeight / 2, kWall - depth / 2});
    fence.add_component<engine::BoxCollider>(Vec3{2 * kGardenX, kFenceHeight, 0.3f},
                                             Vec3{0, kFenceHeight / 2, kGardenBack});
    return o;
}

// A shipping container: ribbed sides, corner posts and barred doors, in one mesh of its paint,
// with two crates by its doors.
engine::Object& container(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Container");
    prefab::part(ctx, o, "Body", {}, ctx.library.mesh("container", [] { return shapes::container(); }),
                 p.text("color", "paint_blue"));
    // The box is raised by half its 2.6 height to rest on the ground, and its ends are at z = -3
    // and 3.
    o.add_component<engine::BoxCollider>(Vec3{2.5f, 2.6f, 6}, Vec3{0, 1.3f, 0});
    // Crates waiting by its doors, side by side, in one draw.
    constexpr float kCrate = 1.1f;
    // Static, so the lambda below can use it without capturing it. The crates are 1.1 wide and
    // centred 1.2 apart, leaving a gap of 0.1; with z from 3.2 to 4.3 they stand 0.2 clear of the
    // container's end.
    static const std::vector<Vec3> kPile = {{-0.6f, 0, 3.75f}, {0.6f, 0, 3.75f}};
    engine::Object& pile = prefab::part(
        ctx, o, "Crates", {}, ctx.library.mesh("crate_pile", [] { return shapes::crate_pile(kPile, kCrate); }), "wood");
    // One box covers both crates and the gap between them: 2 * 1.1 + 0.1 = 2.3 wide.
    pile.add_component<engine::BoxCollider>(Vec3{2 * kCrate + 0.1f, kCrate, kCrate}, Vec3{0, kCrate / 2, 3.75f});
    return o;
}

// A wooden crate: planked sides inside a frame of darker battens with a brace across each side.
engine::Object& crate(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Crate");
    const float s = static_cast<float>(p.number("size", 1.2));
    const std::string key = std::to_string(s);
    // Slightly smaller than the crate, so the planks lie behind the battens: at 1.2 the cube is
    // 1.152, set in 0.024 on each side. The placement's colour goes to the battens; the planks
    // stay "wood".
    prefab::part(ctx, o, "Planks", {0, s / 2, 0}, prefab::box(ctx.library, {s * 0.96f, s * 0.96f, s * 0.96f}), "wood");
    prefab::part(ctx, o, "Battens", {}, ctx.library.mesh("crate_frame:" + key, [s] { return shapes::crate_frame(s); }),
                 p.text("color", "bark"));
    o.add_component<engine::BoxCollider>(Vec3{s, s, s}, Vec3{0, s / 2, 0});
    return o;
}

// A post-and-rail fence along the placement's heading, `length` metres long. A long fence is cut
// into sections of at most kFenceSection metres, each its own mesh, so the parts out of view are
// not drawn.
constexpr float kFenceSection = 20.0f;
engine::Object& fence(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Fence");
    const float length = static_cast<float>(p.number("length", 10));
    const float height = static_cast<float>(p.number("height", 1.1));
    // Rounds up, so no section exceeds the limit: 50 metres gives 3 sections of about 16.67. Equal
    // lengths let one mesh serve them all, and the minimum of 1 keeps the division below from
    // dividing by zero.
    const int sections = std::max(1, static_cast<int>(std::ceil(length / kFenceSection)));
    const float each = length / static_cast<float>(sections);
    auto mesh = ctx.library.mesh("fence:" + std::to_string(each) + ":" + std::to_string(height),
                                 [each, height] { return shapes::fence(each, height); });
    for (int i = 0; i < sections; ++i) {
        // The fence is centred on the placement, but each section is placed by its starting end:
        // for 50 metres they begin at -25, -8.33 and 8.33. The collider is therefore shifted by
        // half a section.
        const float z = -length / 2 + each * static_cast<float>(i);
        engine::Object& part = prefab::part(ctx, o, "Section", {0, 0, z}, mesh, p.text("color", "wood"));
        part.add_component<engine::BoxCollider>(Vec3{0.3f, height, each}, Vec3{0, height / 2, each / 2});
    }
    return o;
}

engine::Object& crane(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Crane");
    engine::Object& mast =
        prefab::part(ctx, o, "Mast", {0, 9, 0}, prefab::box(ctx.library, {1.2f, 18, 1.2f}), "paint_yellow");
    mast.add_component<engine::BoxCollider>(Vec3{1.2f, 18, 1.2f});
    // An empty pivot at the mast's top, so that arm and cable turn together about the mast while
    // the mast and its collider stay fixed.
    engine::Object& jib = ctx.world.create_object("Jib", &o);
    jib.transform().set_local_position({0, 18, 0});
    // Centred off the pivot, the 16 metre arm reaches from -3 behind the mast to 13 in front. The
    // cable at 11 hangs from the arm down to 10 metres above the ground.
    prefab::part(ctx, jib, "Arm", {5, 0, 0}, prefab::box(ctx.library, {16, 0.8f, 0.8f}), "paint_yellow");
    prefab::part(ctx, jib, "Cable", {11, -4, 0}, prefab::box(ctx.library, {0.08f, 8, 0.08f}), "steel");
    jib.add_component<game::Rotation_Obj>().value = static_cast<float>(p.number("value", 0.1));
    return o;
}

engine::Object& tyre_stack(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Tyre Stack");
    // Tyres 0.38 high are set 0.4 apart, which leaves a thin dark line between them. A single
    // cylinder on the root, 1.2 high, stands for the whole stack.
    for (int i = 0; i < 3; ++i)
        prefab::part(ctx, o, "Tyre", {0, 0.2f + 0.4f * static_cast<float>(i), 0},
                     prefab::cylinder(ctx.library, 0.5f, 0.38f), i == 1 ? "paint_white" : "paint_black");
    o.add_component<engine::CylinderCollider>(0.5f, 1.2f, Vec3{0, 0.6f, 0});
    return o;
}

engine::Object& lamp(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Lamp");
    engine::Object& mast = prefab::part(ctx, o, "Mast", {0, 3.5f, 0}, prefab::cylinder(ctx.library, 0.1f, 7), "steel");
    mast.add_component<engine::CylinderCollider>(0.1f, 7.0f);
    // Reaches from the mast to -1.6 on the local -x side, so the placement's heading decides which
    // way the lamp leans out. The collider is on the mast only.
    prefab::part(ctx, o, "Arm", {-0.8f, 7, 0}, prefab::box(ctx.library, {1.6f, 0.1f, 0.1f}), "steel");
    prefab::part(ctx, o, "Light", {-1.5f, 6.9f, 0}, prefab::box(ctx.library, {0.6f, 0.15f, 0.3f}), "beacon");
    return o;
}

engine::Object& buoy(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Buoy");
    prefab::part(ctx, o, "Float", {}, prefab::sphere(ctx.library, 0.6f), p.text("color", "paint_orange"));
    prefab::part(ctx, o, "Top", {0, 0.8f, 0}, prefab::cone(ctx.library, 0.3f, 0.9f), "paint_white");
    // On the root, so float and top turn as one. The speed value is fixed here and cannot be set
    // by a placement.
    auto& bob = o.add_component<game::Rotation_Obj>();
    bob.value = 0.2f;
    return o;
}

// Distance from the surface down to the top of the box that ends the level.
constexpr float kWaterKillDepth = 2.5f;
// The side of the squares a pool's surface is drawn in: large, since the water's pixels cost the same cut
// or whole, and each square is an object and a draw of its own (100 m squares held 10 MiB more on level 10).
constexpr float kWaterTile = 400;

// A pool of water, or an invisible floor far down a drop: anything but a ball that reaches it
// ends the level; balls are taken away.
engine::Object& water(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Water");
    const float sx = static_cast<float>(p.number("size_x", 40)), sz = static_cast<float>(p.number("size_z", 40));
    // The surface in squares the view can leave out: a pool spans the whole course, and most of it lies
    // behind the camera or beyond the fog.
    auto surface = ctx.library.mesh("water:" + std::to_string(sx) + ":" + std::to_string(sz), [=] {
        return shapes::tiled_plane(sx, sz, std::max(sx, sz) / 12, kWaterTile);
    });
    engine::Object& sheets = ctx.world.create_object("Surface", &o);
    // The pieces hang under one "Surface" object. A default pool of 40 by 40 is far smaller than
    // one square, while one 4000 on a side needs at least ten squares each way. The renderer is
    // used without a null check, which relies on every tile being a real mesh, since prefab::part
    // adds no renderer for a null one.
    for (const engine::MeshPtr& tile : shapes::cut_into_cells(*surface, kWaterTile))
        prefab::part(ctx, sheets, "Surface Tile", {}, tile, "water")
            .get_component<engine::MeshRenderer>()
            ->set_casts_shadows(false);
    // What ends the level lies a little under the surface, below where rising poles sink to.
    o.add_component<engine::BoxCollider>(Vec3{sx, 2, sz}, Vec3{0, -kWaterKillDepth - 1, 0}).set_is_trigger(true);
    // Shares the root with the trigger box above, which spans 4.5 to 2.5 below the surface: centre
    // -3.5, height 2.
    o.add_component<game::Over_Collision>();
    // A thin sheet at the surface throws up spray where anything falls in.
    engine::Object& sheet = ctx.world.create_object("Splash Sheet", &o);
    // A separate object keeps this trigger and its script apart from the pair on the root. The
    // sheet covers the top 0.4, so something falling in meets it 2.1 metres before the box that
    // ends the level.
    sheet.add_component<engine::BoxCollider>(Vec3{sx, 0.4f, sz}, Vec3{0, -0.2f, 0}).set_is_trigger(true);
    sheet.add_component<game::Water_Splash>();
    return o;
}

engine::Object& void_drop(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Void");
    const float sx = static_cast<float>(p.number("size_x", 40)), sz = static_cast<float>(p.number("size_z", 40));
    // Centred on the placement, the trigger reaches 2 above and 2 below it, and nothing is drawn.
    // Unlike the water, the placement's height is that of the trigger itself.
    o.add_component<engine::BoxCollider>(Vec3{sx, 4, sz}).set_is_trigger(true);
    o.add_component<game::Over_Collision>();
    return o;
}

// A course's landmark, seen from far along the road: a lighthouse (banded tower, lamp room and
// cap), a factory chimney or a radio mast, standing on a base that reaches `depth` metres down
// into the water or the drop. Bands in the course's colour.
engine::Object& landmark(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Landmark");
    const std::string style = p.text("style", "lighthouse");
    const std::string band = p.text("color", "paint_red");
    const float h = static_cast<float>(p.number("height", 18));
    const float depth = static_cast<float>(p.number("depth", 20));
    // The base is sized to overlap what stands on it: at depth 20 it is 21.2 tall and centred at
    // -9.7, so it runs from -20.3 to 0.9. The tower, stack or mast starts at 0.6, with its foot
    // sunk 0.3 into the rock. No part of a landmark gets a collider here.
    prefab::part(ctx, o, "Base", {0, 0.6f - (depth + 0.6f) / 2, 0}, prefab::cylinder(ctx.library, 4, depth + 1.2f), "rock");
    if (style == "lighthouse") {
        constexpr int kBands = 6;
        const float step = h / kBands;
        // At h = 18 there are six bands of 3 metres, the first centred at 2.1. Radii shrink from
        // 1.6 to about 1.18, and the odd bands take the course's colour, so the lowest is white.
        for (int i = 0; i < kBands; ++i) {
            const float r = 1.6f - 0.5f * static_cast<float>(i) / kBands;
            prefab::part(ctx, o, "Tower", {0, 0.6f + step * (static_cast<float>(i) + 0.5f), 0},
                         prefab::cylinder(ctx.library, r, step), i % 2 ? band : "paint_white");
        }
        // The top parts are stacked without gaps. At h = 18 the tower ends at 18.6, the gallery
        // fills 18.6 to 18.8 and the lamp 18.8 to 20.4, which is where the cap is placed. Changing
        // one height means moving everything above it.
        prefab::part(ctx, o, "Gallery", {0, 0.6f + h + 0.1f, 0}, prefab::cylinder(ctx.library, 1.6f, 0.2f), "steel");
        prefab::part(ctx, o, "Lamp", {0, 0.6f + h + 1.0f, 0}, prefab::cylinder(ctx.library, 0.8f, 1.6f), "beacon");
        prefab::part(ctx, o, "Cap", {0, 0.6f + h + 1.8f, 0}, prefab::cone(ctx.library, 1.1f, 1.4f), band);
    } else if (style == "chimney") {
        prefab::part(ctx, o, "Stack", {0, 0.6f + h / 2, 0}, prefab::cylinder(ctx.library, 1.5f, h), "brick");
        // Slightly wider than the stack, 1.56 against 1.5, so the bands show outside the brick. At
        // h = 18 they are centred at 10.5 and 16.8.
        for (float k : {0.55f, 0.9f})
            prefab::part(ctx, o, "Band", {0, 0.6f + h * k, 0}, prefab::cylinder(ctx.library, 1.56f, 1.2f), band);
        // Stands beside the stack from x = -9 to -1 and from 0.6 to 5.6 high, which is why its
        // roof is placed at 5.6.
        prefab::part(ctx, o, "Hall", {-5, 3.1f, 0}, prefab::box(ctx.library, {8, 5, 6}), "concrete");
        prefab::part(ctx, o, "Hall Roof", {-5, 5.6f, 0},
                     ctx.library.mesh("gable_roof:8.4:6.6:1.8", [] { return shapes::gable_roof(8.4f, 6.6f, 1.8f); }),
                     "steel");
    } else {
        // A mast: banded sections tapering up, cross-arms and a light on top.
        constexpr int kSections = 8;
        // This branch takes any style that is not one of the two above. At h = 18 the eight
        // sections are 2.25 tall and narrow from 0.9 to about 0.46.
        const float step = h / kSections;
        for (int i = 0; i < kSections; ++i) {
            const float w = 0.9f - 0.5f * static_cast<float>(i) / kSections;
            prefab::part(ctx, o, "Section", {0, 0.6f + step * (static_cast<float>(i) + 0.5f), 0},
                         prefab::box(ctx.library, {w, step, w}), i % 2 ? band : "paint_white");
        }
        for (float k : {0.45f, 0.75f})
            prefab::part(ctx, o, "Arm", {0, 0.6f + h * k, 0}, prefab::box(ctx.library, {4, 0.2f, 0.2f}), "steel");
        prefab::part(ctx, o, "Light", {0, 0.6f + h + 0.3f, 0}, prefab::sphere(ctx.library, 0.35f), "beacon");
    }
    return o;
}

}  // namespace

// Ties each name a course file may use to its builder and its permitted fields. Field names must
// match the strings the builders read, including their case: the windmill and spinner take
// "Value", the flag and crane "value".
void add_scenery_prefabs(PrefabLibrary& lib) {
    // One range serves four builders whose defaults, 6, 8, 7 and 2, lie within it; the crate has a
    // narrower range of its own.
    const FieldRule size = prefab::number("size", 0.5, 30);
    const FieldRule color = prefab::text("color");
    const std::vector<FieldRule> spin = {prefab::number("Value", -20, 20), prefab::flag("Left"), prefab::flag("right"),
                                         color};
    lib.add(prefab::make("tree", PrefabKind::Scenery, {size}, tree));
    lib.add(prefab::make("pine", PrefabKind::Scenery, {size}, pine));
    lib.add(prefab::make("palm", PrefabKind::Scenery, {size}, palm));
    lib.add(prefab::make("rock", PrefabKind::Scenery, {size}, rock));
    lib.add(prefab::make("stand", PrefabKind::Scenery, {prefab::number("length", 4, 60), color}, stand));
    lib.add(prefab::make("flag", PrefabKind::Scenery, {prefab::number("value", -10, 10), color}, flag));
    lib.add(prefab::make("windmill", PrefabKind::Scenery, spin, windmill));
    lib.add(prefab::make("spinner", PrefabKind::Scenery, spin, spinner));
    lib.add(prefab::make("house", PrefabKind::Scenery, {color}, house));
    // These choices must stay in step with the comparisons in landmark, where a style it does not
    // recognise is built as a mast.
    lib.add(prefab::make("landmark", PrefabKind::Scenery,
                         {prefab::text("style", {"lighthouse", "chimney", "mast"}), color, prefab::number("height", 6, 60),
                          prefab::number("depth", 0, 80)},
                         landmark));
    lib.add(prefab::make("crane", PrefabKind::Scenery, {prefab::number("value", -10, 10)}, crane));
    lib.add(prefab::make("container", PrefabKind::Scenery, {color}, container));
    lib.add(prefab::make("crate", PrefabKind::Scenery, {prefab::number("size", 0.4, 4), color}, crate));
    // The longest fence, 400, is cut into 20 sections of 20 metres.
    lib.add(prefab::make("fence", PrefabKind::Scenery,
                         {prefab::number("length", 1, 400), prefab::number("height", 0.4, 3), color}, fence));
    // Wrapped in a lambda because solid_box also needs a name, a size and a material, which the
    // common builder signature does not carry. Length runs along local z.
    lib.add(
        prefab::make("barrier", PrefabKind::Scenery, {prefab::number("length", 1, 60), color},
                     [](BuildContext& ctx, const Placement& p, const Pose& pose) -> engine::Object& {
                         const float length = static_cast<float>(p.number("length", 6));
                         return solid_box(ctx, p, pose, "Barrier", {0.6f, 0.9f, length}, p.text("color", "concrete"));
                     }));
    lib.add(prefab::make("tyre_stack", PrefabKind::Scenery, {}, tyre_stack));
    lib.add(prefab::make("lamp", PrefabKind::Scenery, {}, lamp));
    lib.add(prefab::make("buoy", PrefabKind::Scenery, {color}, buoy));
    // Registered as Failure rather than Scenery, as is the void below, and both take the same size
    // limits.
    lib.add(prefab::make("water", PrefabKind::Failure,
                         {prefab::number("size_x", 1, 4000), prefab::number("size_z", 1, 4000)}, water));
    lib.add(prefab::make("void", PrefabKind::Failure,
                         {prefab::number("size_x", 1, 4000), prefab::number("size_z", 1, 4000)}, void_drop));
}

}  // namespace content
