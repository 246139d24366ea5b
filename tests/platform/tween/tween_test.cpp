// A tween between two points: easing, looping and frames longer than the tween.

#include "platform/tween/tween.hpp"

#include <gtest/gtest.h>

#include "platform/engine/core/object.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;
using testing_support::TestWorld;

TEST(Tween, PingPongGoesThereAndBackByGameTimeWhateverTheFrame) {
    struct Case {
        float frame;  // seconds
        int frames;
        float x;  // where it is then
    };
    // A linear 1 s tween from 0 to 10: forward for a second, back for the next.
    const Case cases[] = {
        {0.25f, 2, 5},    // 0.5 s out
        {0.25f, 6, 5},    // 1.5 s: on its way back
        {0.1f, 13, 7},    // 1.3 s
        {0.25f, 8, 0},    // 2 s: home
        {0.25f, 12, 10},  // 3 s: at the far end again
    };
    for (const Case& c : cases) {
        TestWorld w(c.frame);
        engine::Object& o = w->create_object("Car");
        o.add_component<tween::Tween>(
            tween::Tween::Settings{{0, 0, 0}, {10, 0, 0}, 1, tween::Ease::Linear, tween::LoopMode::PingPong, true});
        w.frames(c.frames);
        EXPECT_NEAR(o.transform().local_position().x, c.x, 1e-3f) << c.frame << " s x " << c.frames;
    }
}

TEST(Tween, AFrameLongerThanThePingPongTurnsItOnceForEachEndPassed) {
    // A 1/16 s tween under frames of 2.25 tweens (both exact in binary): each frame passes two ends
    // and goes on a quarter of the way, in the direction it was going.
    TestWorld w(2.25f / 16);
    engine::Object& o = w->create_object("Dot");
    o.add_component<tween::Tween>(tween::Tween::Settings{{0, 0, 0}, {10, 0, 0}, 1.0f / 16, tween::Ease::Linear,
                                                         tween::LoopMode::PingPong, true});
    const float expected[] = {2.5f, 5, 7.5f, 10, 7.5f};
    for (const float x : expected) {
        w.frames(1);
        EXPECT_NEAR(o.transform().local_position().x, x, 1e-4f);
    }
}

}  // namespace
