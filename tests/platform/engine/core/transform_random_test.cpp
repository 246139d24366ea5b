// Transforms (Euler angles as the game reads them, parent chains) and the seeded random source.

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/core/random.hpp"
#include "support/test_world.hpp"

namespace {

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        engine::Vec3 set;
        engine::Vec3 read;
    };
    const Case cases[] = {
        {{0, -30, 0}, {0, 330, 0}}, {{0, 370, 0}, {0, 10, 0}},    {{-10, 0, 0}, {350, 0, 0}},
        {{0, 0, -90}, {0, 0, 270}}, {{20, 45, 10}, {20, 45, 10}},
    };
    testing_support::TestWorld w;
    auto& o = w->create_object("o");
    for (const Case& c : cases) {
        o.transform().set_local_euler_angles(c.set);
        engine::Vec3 e = o.transform().local_euler_angles();
        EXPECT_NEAR(e.x, c.read.x, 0.01f);
        EXPECT_NEAR(e.y, c.read.y, 0.01f);
        EXPECT_NEAR(e.z, c.read.z, 0.01f);
        EXPECT_GE(e.y, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    testing_support::TestWorld w;
    auto& car = w->create_object("car");
    auto& wheel = w->create_object("wheel", &car);
    car.transform().set_local_position({10, 0, 0});
    car.transform().set_local_euler_angles({0, 90, 0});
    car.transform().set_local_scale({2, 2, 2});
    wheel.transform().set_local_position({0, 0, 1});
    engine::Vec3 p = wheel.transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    wheel.transform().set_position({10, 5, 0});
    EXPECT_NEAR(wheel.transform().local_position().y, 2.5f, 1e-4);
    engine::Vec3 f = car.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
}

TEST(Random, HalfOpenRangeCoversEveryValueAndRepeatsWithTheSeed) {
    engine::Random a(7), b(7);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        int v = a.range(0, 3);
        ASSERT_EQ(v, b.range(0, 3));
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [v, n] : seen) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        EXPECT_GT(n, 850) << "roughly uniform";
    }
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(a.range(-2, -1), -2);
}

}  // namespace
