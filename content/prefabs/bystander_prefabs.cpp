// Bystanders: figures of blocks (a face, hands, shoes, shirt and trousers colours) with the seven clips ("sitting", "sit_talk", "idle",
// "talk", "meeting", "talk_on_phone", "walking") that pose their limbs, and the flags that choose one.
#include <cmath>
#include <memory>
#include <optional>

#include "content/library/course_library.hpp"
#include "content/prefabs/prefab_library.hpp"
#include "game/props/Character_Animation.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/animation.hpp"

namespace content {

namespace {

using engine::Vec3;

// The joints a clip poses, found by name the first time the figure is posed.
struct Limbs {
    // Tells clip() which figure the pointers below belong to.
    engine::Object* figure;
    engine::Object *hips, *head, *arm_l, *arm_r, *leg_l, *leg_r;
    explicit Limbs(engine::Object& f) : figure(&f) {
        // The hips come first because the other joints are searched for beneath them. The names
        // must match those bystander() gives its objects, as the poses use the pointers without a
        // null check.
        hips = f.find_child("Hips");
        head = hips->find_child("Head");
        arm_l = hips->find_child("Arm_L");
        arm_r = hips->find_child("Arm_R");
        leg_l = hips->find_child("Leg_L");
        leg_r = hips->find_child("Leg_R");
    }
    // Poses start from here, directly or through sit(), so that no rotation left by another clip
    // lingers; a pose then sets just the joints that differ.
    void rest(float hips_height) {
        hips->transform().set_local_position({0, hips_height, 0});
        for (engine::Object* o : {head, arm_l, arm_r, leg_l, leg_r}) o->transform().set_local_euler_angles({0, 0, 0});
    }
};

// Height of the hips above the figure's root. Standing, the soles reach 0.93 below the hips and so
// clear the ground by 0.02; seated, the hips are just above the bench top at 0.48.
constexpr float kStand = 0.95f, kSit = 0.5f;

// Runs from -1 to 1 and is 0 at t = 0. Each clip below lasts a whole number of its waves' periods,
// so its last pose meets its first.
float wave(float t, float period) {
    return std::sin(t / period * 2 * engine::kPi);
}

void sit(Limbs& l) {
    l.rest(kSit);
    // A negative X angle lifts a limb towards the front (+z). The legs have no knee, so they
    // stretch out level.
    l.leg_l->transform().set_local_euler_angles({-90, 0, 0});
    l.leg_r->transform().set_local_euler_angles({-90, 0, 0});
    l.arm_l->transform().set_local_euler_angles({-20, 0, 0});
    l.arm_r->transform().set_local_euler_angles({-20, 0, 0});
}

// The clips of one figure share its joints, kept from the first sample on: the joints are built
// with the figure and stay its children.
using Joints = std::shared_ptr<std::optional<Limbs>>;

// `pose` is a plain function pointer, so the lambdas passed in can capture nothing and must work
// from the joints and the time alone.
engine::AnimationClip clip(const Joints& joints, float length, void (*pose)(Limbs&, float)) {
    return {length, true, [joints, pose](engine::Object& o, float t) {
                // The lookup waits for the first sample, so clips can be added before the joints
                // exist, and it is repeated if another object is posed.
                if (!*joints || (*joints)->figure != &o) joints->emplace(o);
                pose(**joints, t);
            }};
}

}  // namespace

void add_bystander_clips(engine::Animation& anim) {
    // Made anew on each call, so the seven clips of one figure share a lookup but two figures do
    // not.
    const Joints joints = std::make_shared<std::optional<Limbs>>();
    anim.add_clip("sitting", clip(joints, 3, [](Limbs& l, float t) {
                      sit(l);
                      l.head->transform().set_local_euler_angles({4 * wave(t, 3), 0, 0});
                  }));
    anim.add_clip("sit_talk", clip(joints, 1.6f, [](Limbs& l, float t) {
                      sit(l);
                      // Replaces the arm angle sit() has just set, so it must follow it. The arm
                      // swings between -75 and -25 degrees, twice for each turn of the head.
                      l.arm_r->transform().set_local_euler_angles({-50 + 25 * wave(t, 0.8f), 0, -10});
                      l.head->transform().set_local_euler_angles({0, 20 * wave(t, 1.6f), 0});
                  }));
    anim.add_clip("idle", clip(joints, 3, [](Limbs& l, float t) {
                      // The whole body hangs from the hips, so moving them lifts everything, feet
                      // included. The lowest point, 0.935, still keeps the soles 0.005 above the
                      // ground.
                      l.rest(kStand + 0.015f * wave(t, 3));
                      // The Z angles of the two arms have opposite signs, which mirrors them; each
                      // drifts between 2 and 6 degrees from hanging straight.
                      l.arm_l->transform().set_local_euler_angles({0, 0, -4 - 2 * wave(t, 3)});
                      l.arm_r->transform().set_local_euler_angles({0, 0, 4 + 2 * wave(t, 3)});
                  }));
    anim.add_clip("talk", clip(joints, 1.2f, [](Limbs& l, float t) {
                      l.rest(kStand);
                      // The arms beat in opposition around -40 degrees: at 0.15 s the left is at
                      // -20 and the right at -60.
                      l.arm_l->transform().set_local_euler_angles({-40 + 20 * wave(t, 0.6f), 0, 10});
                      l.arm_r->transform().set_local_euler_angles({-40 - 20 * wave(t, 0.6f), 0, -10});
                      l.head->transform().set_local_euler_angles({6 * wave(t, 1.2f), 0, 0});
                  }));
    anim.add_clip("meeting", clip(joints, 0.8f, [](Limbs& l, float t) {
                      l.rest(kStand);
                      l.arm_r->transform().set_local_euler_angles({-70 + 12 * wave(t, 0.4f), 0, 0});
                      l.head->transform().set_local_euler_angles({-5, 0, 0});
                  }));
    anim.add_clip("talk_on_phone", clip(joints, 2, [](Limbs& l, float t) {
                      l.rest(kStand);
                      l.arm_l->transform().set_local_euler_angles({-150, 0, 25});
                      // The absolute value keeps the arm on the front side, between 0 and -15
                      // degrees, and gives two swings in the two seconds.
                      l.arm_r->transform().set_local_euler_angles({-15 * std::fabs(wave(t, 2)), 0, 0});
                      l.head->transform().set_local_euler_angles({0, 0, -10});
                  }));
    anim.add_clip("walking", clip(joints, 1, [](Limbs& l, float t) {
                      // The absolute value gives two rises per cycle, one for each step, and never
                      // drops the hips below standing height. The clip steps on the spot: it does
                      // not move the figure's root.
                      l.rest(kStand + 0.03f * std::fabs(wave(t, 1)));
                      const float swing = 28 * wave(t, 1);
                      l.leg_l->transform().set_local_euler_angles({swing, 0, 0});
                      l.leg_r->transform().set_local_euler_angles({-swing, 0, 0});
                      // Each arm goes against the leg on its own side, at 0.8 of its swing, so up
                      // to 22.4 degrees.
                      l.arm_l->transform().set_local_euler_angles({-swing * 0.8f, 0, 0});
                      l.arm_r->transform().set_local_euler_angles({swing * 0.8f, 0, 0});
                  }));
}

namespace {

// A limb hanging from a joint: the joint object turns, the block hangs below it.
engine::Object& limb(BuildContext& ctx, engine::Object& parent, const char* name, Vec3 joint, Vec3 size,
                     const std::string& material) {
    engine::Object& j = ctx.world.create_object(name, &parent);
    j.transform().set_local_position(joint);
    // The block is lowered by half its height so that its top end sits at the joint and it turns
    // about the shoulder or hip. An arm 0.6 long ends at -0.6, where the top of the hand begins.
    prefab::part(ctx, j, "Block", {0, -size.y / 2, 0}, prefab::box(ctx.library, size), material);
    return j;
}

engine::Object& bystander(BuildContext& ctx, const Placement& p, const Pose& pose) {
    engine::Object& o = prefab::root(ctx, p, pose, "Bystander");
    static const char* const kShirts[] = {"cloth_blue", "cloth_red", "cloth_green", "cloth_grey", "paint_yellow"};
    // Without a shirt in the placement, the index picks one, repeating every five.
    const std::string shirt = p.text("shirt", kShirts[p.index % 5]);
    const std::string skin = p.text("skin", p.index % 3 == 0 ? "skin_dark" : "skin");
    engine::Object& hips = ctx.world.create_object("Hips", &o);
    hips.transform().set_local_position({0, kStand, 0});
    prefab::part(ctx, hips, "Torso", {0, 0.35f, 0}, prefab::box(ctx.library, {0.5f, 0.7f, 0.28f}), shirt);
    engine::Object& head = ctx.world.create_object("Head", &hips);
    head.transform().set_local_position({0, 0.72f, 0});
    prefab::part(ctx, head, "Face", {0, 0.16f, 0}, prefab::box(ctx.library, {0.26f, 0.3f, 0.26f}), skin);
    prefab::part(ctx, head, "Hair", {0, 0.33f, -0.02f}, prefab::box(ctx.library, {0.28f, 0.08f, 0.28f}), "hair");
    prefab::part(ctx, head, "Hair Back", {0, 0.22f, -0.12f}, prefab::box(ctx.library, {0.28f, 0.2f, 0.05f}), "hair");
    // A face on the front (+z): eyes, brows, a nose and a mouth.
    for (float side : {-1.0f, 1.0f}) {
        // The face block ends at z = 0.13. The features are centred at or beyond that plane, so
        // their fronts stand clear of it instead of flickering in the same plane.
        prefab::part(ctx, head, "Eye", {side * 0.06f, 0.2f, 0.132f}, prefab::box(ctx.library, {0.045f, 0.04f, 0.02f}),
                     "paint_black");
        prefab::part(ctx, head, "Brow", {side * 0.06f, 0.245f, 0.132f},
                     prefab::box(ctx.library, {0.07f, 0.015f, 0.02f}), "hair");
    }
    prefab::part(ctx, head, "Nose", {0, 0.15f, 0.14f}, prefab::box(ctx.library, {0.04f, 0.06f, 0.04f}), skin);
    prefab::part(ctx, head, "Mouth", {0, 0.085f, 0.132f}, prefab::box(ctx.library, {0.09f, 0.02f, 0.02f}), "cloth_red");
    static const char* const kTrousers[] = {"cloth_grey", "cloth_blue", "paint_black", "cloth_green"};
    // Halving the index changes trousers at every second figure, out of step with the shirts:
    // indices 0 and 5 share a shirt but get trousers 0 and 2.
    const std::string trousers = p.text("trousers", kTrousers[(p.index / 2) % 4]);
    for (float side : {-1.0f, 1.0f}) {
        engine::Object& arm = limb(ctx, hips, side < 0 ? "Arm_L" : "Arm_R", {side * 0.34f, 0.66f, 0},
                                   {0.14f, 0.6f, 0.14f}, shirt);
        // Hands and shoes are children of the joint limb() returns, so they follow when a clip
        // turns it.
        prefab::part(ctx, arm, "Hand", {0, -0.66f, 0}, prefab::box(ctx.library, {0.11f, 0.12f, 0.11f}), skin);
        engine::Object& leg =
            limb(ctx, hips, side < 0 ? "Leg_L" : "Leg_R", {side * 0.13f, 0, 0}, {0.18f, 0.86f, 0.2f}, trousers);
        prefab::part(ctx, leg, "Shoe", {0, -0.89f, 0.04f}, prefab::box(ctx.library, {0.19f, 0.08f, 0.3f}), "paint_black");
    }
    const bool seated = p.flag("Setting", false) || p.flag("Setting_Talk", false);
    // The bench hangs from the root, not the hips, so the clips leave it still. A standing figure
    // gets none, whatever its "bench" flag says.
    if (seated && p.flag("bench", true))
        prefab::part(ctx, o, "Bench", {0, 0.24f, -0.1f}, prefab::box(ctx.library, {1.6f, 0.48f, 0.5f}), "wood");
    add_bystander_clips(o.add_component<engine::Animation>());
    auto& who = o.add_component<game::Character_Animation>();
    // A flag missing from the placement counts as false, except isForward, which defaults to true.
    who.Setting = p.flag("Setting", false);
    who.Setting_Talk = p.flag("Setting_Talk", false);
    who.Idle = p.flag("Idle", false);
    who.Stand_Talk = p.flag("Stand_Talk", false);
    who.Mitting = p.flag("Mitting", false);
    who.Phone_Talk = p.flag("Phone_Talk", false);
    who.Walk = p.flag("Walk", false);
    who.isForward = p.flag("isForward", true);
    return o;
}

}  // namespace

void add_bystander_prefabs(PrefabLibrary& lib) {
    Prefab p;
    p.name = "bystander";
    p.kind = PrefabKind::Bystander;
    // These names, with the three texts below, are the fields bystander() reads from a placement;
    // a field added to one belongs in the other, spelt the same.
    for (const char* f :
         {"Setting", "Setting_Talk", "Idle", "Stand_Talk", "Mitting", "Phone_Talk", "Walk", "isForward", "bench"})
        p.fields.push_back(prefab::flag(f));
    p.fields.push_back(prefab::text("shirt"));
    p.fields.push_back(prefab::text("skin"));
    p.fields.push_back(prefab::text("trousers"));
    p.build = bystander;
    lib.add(std::move(p));
}

}  // namespace content
