// Transforms (Euler angles as the game reads them, turns by a kept step, parent chains, points placed
// through a parent) and the seeded random source.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <map>

#include "platform/engine/core/random.hpp"
#include "support/test_world.hpp"

namespace {

// Angles outside the range come back as the equal turn within it: -30 reads as 330 and 370 as 10,
// while 20, 45, 10 is in range already and stays. One object serves every case, so each write must
// replace the whole rotation and not add to the last.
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
        // The upper bound is strict: a reading of exactly 360 would pass for a full turn where 0
        // is meant.
        EXPECT_LT(e.y, 360.0f);
    }
}

// The wheel's local (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
// then moved by the car's position to (12, 0, 0).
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
    // The way back from world to local: the point lies 5 above the car, the yaw leaves the height
    // alone, and the scale of 2 halves it to 2.5.
    wheel.transform().set_position({10, 5, 0});
    EXPECT_NEAR(wheel.transform().local_position().y, 2.5f, 1e-4);
    // The direction has length 1 although the car is scaled by 2; scale must not leak into it.
    engine::Vec3 f = car.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
}

// A parent that neither turns nor scales adds its position to its children's points; that must
// give the very numbers placing them in full (scale, turn, move) gives, zeros' signs included.
TEST(Transform, APlainParentPlacesPointsWithTheNumbersOfTheFullPlacement) {
    struct Case {
        const char* name;
        engine::Vec3 position;
        engine::Vec3 turn;  // Euler degrees, turned there and back when `back`
        bool back;
        engine::Vec3 scale;
    };
    const float nz = -0.0f;
    // The first three parents end up with no turn and no scale, by different routes; the last two
    // need the full placement. All five are held to the same formula, so a shortcut taken for the
    // wrong parent shows up.
    const Case cases[] = {
        {"plain", {3, 0, -2}, {}, false, {1, 1, 1}},
        {"negative zero in the position", {nz, 5, nz}, {}, false, {1, 1, 1}},
        {"turned and turned back", {1, 2, 3}, {0, 90, 0}, true, {1, 1, 1}},
        {"scaled", {1, 2, 3}, {}, false, {2, 1, 1}},
        {"turned", {nz, 0, 7}, {10, 20, 30}, false, {1, 1, 1}},
    };
    // Signed zeros matter in sums: -0 + -0 stays -0, but -0 + 0 gives 0. Adding a position
    // straight to a point can therefore differ in sign from a sum that went through a scale and a
    // turn first.
    const engine::Vec3 points[] = {{nz, nz, nz}, {0, 0, 0}, {1.5f, nz, -2.25f}, {1e-30f, -3, 0}, {nz, 4, nz}};
    // Compares bit patterns because == takes -0 and 0 for equal and would hide the difference
    // looked for here.
    auto same = [](engine::Vec3 a, engine::Vec3 b) {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
               std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
    };
    testing_support::TestWorld w;
    for (const Case& c : cases) {
        auto& parent = w->create_object(c.name);
        engine::Transform& t = parent.transform();
        t.set_local_euler_angles(c.turn);
        // The rotation is reset after a real turn, so the parent must count as unturned by its
        // present state and not by whether it was ever turned.
        if (c.back) t.set_local_rotation({});
        t.set_local_scale(c.scale);
        t.set_local_position(c.position);
        for (const engine::Vec3& p : points) {
            // The reference is built from the values the transform holds, in the fixed order of
            // scale, turn, move; another order gives another point for a parent that is both
            // turned and unevenly scaled.
            const engine::Vec3 full = t.local_position() + t.local_rotation().rotate(engine::scale(p, t.local_scale()));
            const engine::Vec3 got = t.transform_point(p);
            EXPECT_TRUE(same(got, full)) << c.name << ": (" << got.x << ", " << got.y << ", " << got.z << ") for ("
                                         << full.x << ", " << full.y << ", " << full.z << ")";
        }
    }
}

// Gives the four components as raw bits, for comparisons that tell -0 from 0. The cast compiles
// only while Quat is trivially copyable and exactly as large as four 32-bit values.
std::array<std::uint32_t, 4> bits(engine::Quat q) {
    return std::bit_cast<std::array<std::uint32_t, 4>>(q);
}

TEST(Transform, EulerIsTheThreeAxisTurnsToTheBitZerosAndSignedZerosIncluded) {
    const engine::Vec3 cases[] = {{0, 0, 0},  {-0.0f, 0, 0}, {0, -0.0f, 0}, {0, 0, -0.0f}, {-0.0f, -0.0f, -0.0f},
                                  {30, 0, 0}, {0, 0.3f, 0},  {0, 0, -2},    {20, 45, 10},  {-90, 0, 1e-30f}};
    for (const engine::Vec3& d : cases) {
        // The order y, x, z and the single normalizing at the end are part of the expected result.
        // Rounding makes a product grouped differently, or one that leaves out zero angles, liable
        // to differ in its last bits.
        const engine::Quat reference =
            (engine::Quat::axis_angle({0, 1, 0}, d.y) * engine::Quat::axis_angle({1, 0, 0}, d.x) *
             engine::Quat::axis_angle({0, 0, 1}, d.z))
                .normalized();
        EXPECT_EQ(bits(engine::Quat::euler(d)), bits(reference)) << d.x << " " << d.y << " " << d.z;
    }
}

TEST(Transform, TurningByAKeptStepIsRotatingByItsAnglesToTheBit) {
    // A spinner's steps: the same step over and over, a change of direction, a signed zero, a
    // change of size.
    const engine::Vec3 steps[] = {{0, 0.3f, 0},  {0, 0.3f, 0}, {0, -0.3f, 0}, {0, -0.3f, 0}, {0, 0.3f, 0},
                                  {-0.0f, 0, 0}, {0, 0, 0},    {0, 0, 0},     {2, 0, 0},     {2.5f, 0, 1}};
    testing_support::TestWorld w;
    auto& kept = w->create_object("kept");
    auto& fresh = w->create_object("fresh");
    // Both objects start from the same rotation, so any difference later comes from how they were
    // turned.
    for (engine::Object* o : {&kept, &fresh}) o->transform().set_local_euler_angles({10, 20, 30});
    engine::EulerStep step;
    // Repeating the list also tests the change from its last step back to its first.
    for (int round = 0; round < 3; ++round) {
        for (const engine::Vec3& s : steps) {
            EXPECT_EQ(bits(step.of(s)), bits(engine::Quat::euler(s)));
            // The step is asked for a second time with the same angles, so a repeated request is
            // checked in every pass, even right after a change.
            kept.transform().turn(step.of(s));
            fresh.transform().rotate(s);
            // Stops at the first mismatch, because each rotation builds on the one before and
            // every later comparison would fail with it.
            ASSERT_EQ(bits(kept.transform().local_rotation()), bits(fresh.transform().local_rotation()))
                << "round " << round << ", step " << s.x << " " << s.y << " " << s.z;
        }
    }
    // Guards against an empty success: two objects that never turned would also match each other.
    EXPECT_NE(bits(kept.transform().local_rotation()), bits(engine::Quat::euler({10, 20, 30}))) << "it turned";
}

TEST(Transform, EulerAnglesWrittenAgainAfterAnyOtherTurnGiveTheirOwnRotation) {
    // A pose written each frame repeats its angles; in between, anything else may turn the object.
    // Each write of angles must leave exactly their rotation, however the turn before came about.
    using Turn = void (*)(engine::Transform&);
    struct Case {
        const char* name;
        Turn between;
    };
    // Each entry is a different way to change the rotation between two writes of the same angles;
    // the first changes nothing, so the repeat follows directly.
    const Case cases[] = {
        {"nothing", [](engine::Transform&) {}},
        {"local rotation",
         [](engine::Transform& t) {
             t.set_local_rotation(engine::Quat::euler({0, 90, 0}));
         }},
        {"world rotation",
         [](engine::Transform& t) {
             t.set_rotation(engine::Quat::euler({5, 0, 0}));
         }},
        {"world angles",
         [](engine::Transform& t) {
             t.set_euler_angles({0, 0, 45});
         }},
        {"rotate",
         [](engine::Transform& t) {
             t.rotate({0, 10, 0});
         }},
        {"turn",
         [](engine::Transform& t) {
             t.turn(engine::Quat::euler({0, 0, 3}));
         }},
        {"unnoted pose",
         [](engine::Transform& t) {
             t.set_pose_unnoted({1, 2, 3}, engine::Quat::euler({7, 7, 7}));
         }},
        {"other angles",
         [](engine::Transform& t) {
             t.set_local_euler_angles({-20, 0, 0});
         }},
        {"signed zero",
         [](engine::Transform& t) {
             // Paired with the pose of plain zeros, and the other way round, this puts angles that
             // are equal under == but differ in bits one after the other.
             t.set_local_euler_angles({-0.0f, 0, 0});
         }},
    };
    const engine::Vec3 poses[] = {{-90, 0, 0}, {0, 0, 0}, {-0.0f, 0, 0}, {4, 20, -10}};
    testing_support::TestWorld w;
    auto& parent = w->create_object("parent");
    // A turned parent makes world and local rotation differ, so the entries that set world values
    // leave a local rotation other than the one they were given.
    parent.transform().set_local_euler_angles({0, 30, 0});
    auto& limb = w->create_object("limb", &parent);
    for (const Case& c : cases)
        for (const engine::Vec3& pose : poses) {
            engine::Transform& t = limb.transform();
            t.set_local_euler_angles(pose);
            c.between(t);
            // Read after the turn in between, so that only the second write is counted.
            const std::uint32_t before = t.changes();
            t.set_local_euler_angles(pose);
            EXPECT_EQ(bits(t.local_rotation()), bits(engine::Quat::euler(pose)))
                << c.name << ", pose " << pose.x << " " << pose.y << " " << pose.z;
            // The counter must go up even when the rotation stays the same, so code watching it
            // sees every write and not just every new value.
            EXPECT_EQ(t.changes(), before + 1) << c.name << ": a write of the same angles counts";
        }
}

TEST(Random, HalfOpenRangeCoversEveryValueAndRepeatsWithTheSeed) {
    // Two sources with the same seed are drawn in step; every draw must agree, not just the
    // totals.
    engine::Random a(7), b(7);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        int v = a.range(0, 3);
        ASSERT_EQ(v, b.range(0, 3));
        ++seen[v];
    }
    // Three distinct values, each checked below to lie in 0 to 2, can only be 0, 1 and 2.
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [v, n] : seen) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        // An even spread gives about 1000 of each in 3000 draws, so 850 leaves wide room. The seed
        // is fixed, so the counts do not vary from run to run.
        EXPECT_GT(n, 850) << "roughly uniform";
    }
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its start";
    // The end is left out, so -2 is the one value this range can give; it also covers negative
    // bounds.
    EXPECT_EQ(a.range(-2, -1), -2);
}

}  // namespace
