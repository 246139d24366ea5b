// The bystanders' clips: each poses the joints of the figure it plays on, clip after clip.

#include <gtest/gtest.h>

#include "content/prefabs/prefab_library.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/render/animation.hpp"
#include "support/test_world.hpp"

namespace {

// A figure with the joints the clips pose: hips carrying a head, two arms and two legs.
struct Figure {
    engine::Object* root;
    engine::Object *hips, *leg_l, *leg_r, *arm_l;
    engine::Animation* anim;
    Figure(engine::World& w, const char* name) {
        root = &w.create_object(name);
        hips = &w.create_object("Hips", root);
        w.create_object("Head", hips);
        arm_l = &w.create_object("Arm_L", hips);
        w.create_object("Arm_R", hips);
        leg_l = &w.create_object("Leg_L", hips);
        leg_r = &w.create_object("Leg_R", hips);
        anim = &root->add_component<engine::Animation>();
        content::add_bystander_clips(*anim);
    }
};

float pitch(const engine::Object* o) {
    return o->transform().local_euler_angles().x;
}

TEST(BystanderClips, EachFigureIsPosedByItsOwnClipsAndAClipChangeRePosesTheSameJoints) {
    testing_support::TestWorld w;
    Figure walker(w.world(), "Walker"), sitter(w.world(), "Sitter");
    w.frames(1);
    walker.anim->play("walking");
    sitter.anim->play("sitting");
    // A quarter of the walk's one-second stride: the legs swing 28 degrees, opposite ways.
    w.frames(15);
    EXPECT_NEAR(pitch(walker.leg_l), 28, 0.5f);
    EXPECT_NEAR(pitch(walker.leg_r), 360 - 28, 0.5f);
    EXPECT_NEAR(walker.hips->transform().local_position().y, 0.98f, 1e-3f);
    // Seated: legs straight out in front, hips low; the walker's pose did not leak into it.
    EXPECT_NEAR(pitch(sitter.leg_l), 270, 0.01f);
    EXPECT_NEAR(pitch(sitter.leg_r), 270, 0.01f);
    EXPECT_NEAR(sitter.hips->transform().local_position().y, 0.5f, 1e-6f);

    // The walker sits down and the sitter gets up to walk: both clips pose the figure they play on.
    walker.anim->play("sitting");
    sitter.anim->play("walking");
    w.frames(15);
    EXPECT_NEAR(pitch(walker.leg_l), 270, 0.01f);
    EXPECT_NEAR(pitch(walker.arm_l), 340, 0.01f);
    EXPECT_NEAR(walker.hips->transform().local_position().y, 0.5f, 1e-6f);
    EXPECT_NEAR(pitch(sitter.leg_l), 28, 0.5f);
    EXPECT_NEAR(pitch(sitter.leg_r), 360 - 28, 0.5f);
}

}  // namespace
