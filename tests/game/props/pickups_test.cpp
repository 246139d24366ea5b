// Diamonds and coin markers: the one-coin payment, the spin that turns back, the placed diamond.

#include <gtest/gtest.h>

#include <string>

#include "game/audio/Sound_Manager.hpp"
#include "game/props/Coin_Collect.hpp"
#include "game/props/Diamond_Collect.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/physics/sphere_collider.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using engine::Vec3;
using testing_support::TestWorld;

// GoogleTest builds a new fixture for each test, so no gold, objects or templates carry over from
// one test to the next.
class PickupsTest : public ::testing::Test {
protected:
    // Hands back a reference to an object the world holds; it is good only until the diamond is
    // collected and removed.
    engine::Object& diamond(Vec3 at) {
        engine::Object& d = w->create_object("Diamond");
        d.transform().set_position(at);
        // A trigger reports what enters it without pushing back, so a falling body passes through.
        d.add_component<engine::SphereCollider>(0.8f).set_is_trigger(true);
        d.add_component<game::Diamond_Collect>();
        return d;
    }
    TestWorld w;
};

TEST_F(PickupsTest, AnythingEnteringADiamondPaysOneCoinOnceWithOneSoundAndRemovesIt) {
    engine::Object& sound = w->create_object("SOUND");
    auto& manager = sound.add_component<game::Sound_Manager>();
    // The clip has to outlast the 1.5 s run below, because is_playing() is read only at its end.
    manager.Coin_Collect = &sound.add_component<engine::AudioSource>(engine::AudioClip::silent("coin", 5));
    // Both counters start above zero, so 501 and 4 show that a coin was added; overwriting them
    // with 1 would fail.
    w.prefs().set_int(keys::CURRENT_GOLD, 500);
    w.prefs().set_int(keys::GamePlayDrift_Coin, 3);
    engine::Object& d = diamond({0, 1, 0});
    // The plain reference d must not be used once the diamond is gone; this Ref turns false
    // instead, which is how the removal is checked.
    engine::Ref<engine::Object> alive = &d;

    // A crate, not a car: any collider collects. Two colliders on it enter together.
    engine::Object& crate = w->create_object("Crate");
    // The crate's underside starts at 4 - 0.5 = 3.5 and the diamond's top is at 1 + 0.8 = 1.8, so
    // they are 1.7 apart before the fall.
    crate.transform().set_position({0, 4, 0});
    crate.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
    engine::Object& lid = w->create_object("Lid", &crate);
    lid.transform().set_local_position({0, 0.6f, 0});
    lid.add_component<engine::BoxCollider>(Vec3{1, 0.2f, 1});
    crate.add_component<engine::Rigidbody>(5.0f);
    w.run_for(1.5);
    // Paying for the crate and the lid separately would give 502.
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 501);
    EXPECT_EQ(w.prefs().get_int(keys::GamePlayDrift_Coin), 4);
    EXPECT_TRUE(manager.Coin_Collect->is_playing());
    EXPECT_FALSE(alive);
}

// No SOUND object exists here and the store holds no gold yet, so the expected total is the one
// coin alone.
TEST_F(PickupsTest, DiamondWithoutSoundStillPays) {
    engine::Object& d = diamond({0, 0, 0});
    engine::Object& other = w->create_object("Other");
    other.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
    w.frames(1);
    // Neither object has a rigidbody, so the entry is delivered by calling the handler directly.
    d.get_component<game::Diamond_Collect>()->on_trigger_enter(*other.get_component<engine::BoxCollider>());
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 1);
}

TEST_F(PickupsTest, DiamondSpinsOneWayThenBackForEqualStretchesOfTwoToFourSeconds) {
    auto& spin = diamond({0, 50, 0}).get_component<game::Diamond_Collect>()[0];
    w.frames(1);
    ASSERT_TRUE(spin.Rotate);
    // Time 0 stands as the first boundary, so seven entries mean six turns, or three out-and-back
    // pairs.
    std::vector<double> changes{0};
    bool state = true;
    while (changes.size() < 7) {
        w.frames(1);
        if (spin.Rotate != state) {
            state = spin.Rotate;
            changes.push_back(w->time().time());
        }
    }
    // Steps by two so that a stretch out is compared only with the stretch back that follows it.
    // With turns at 3, 6, 8 and 10 s the pairs are 3 and 3, then 2 and 2; the lengths may differ
    // between pairs.
    for (std::size_t i = 1; i + 1 < changes.size(); i += 2) {
        const double out = changes[i] - changes[i - 1], back = changes[i + 1] - changes[i];
        EXPECT_NEAR(out, back, 0.05) << i;
        EXPECT_GE(out, 2 - 0.05);
        EXPECT_LE(out, 4 + 0.05);
    }
}

TEST_F(PickupsTest, CoinMarkerPlacesADiamondAtItsSpotAndSpinsAboutX) {
    // The marker gets its diamond from this template, so it is registered before the marker
    // exists.
    w->templates().add("Diamond", [](engine::World& world) -> engine::Object& {
        engine::Object& d = world.create_object("Diamond");
        d.add_component<game::Diamond_Collect>();
        return d;
    });
    // The parent's offset tells world from local coordinates: (10, 0, 0) plus (0, 1, 5) puts the
    // diamond at (10, 1, 5), while a copied local position would leave x at 0.
    engine::Object& parent = w->create_object("Course");
    parent.transform().set_position({10, 0, 0});
    engine::Object& marker = w->create_object("Coin", &parent);
    marker.transform().set_local_position({0, 1, 5});
    marker.transform().set_local_euler_angles({0, 90, 0});
    auto& coin = marker.add_component<game::Coin_Collect>();
    coin.Rotate = true;
    coin.Value = 3;
    w.frames(1);
    engine::Object* placed = nullptr;
    for (engine::Object* o : w->objects())
        if (o->name() == "Diamond") placed = o;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), nullptr);
    const Vec3 p = placed->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    EXPECT_NEAR(p.z, 5, 1e-4f);
    EXPECT_NEAR(placed->transform().euler_angles().y, 90, 1e-2f);
    EXPECT_NEAR(marker.transform().local_euler_angles().x, 3, 1e-2f);
    // Two frames back at 3 degrees each take the angle from 3 to -3, which is reported as 357.
    coin.Rotate = false;
    w.frames(2);
    EXPECT_NEAR(marker.transform().local_euler_angles().x, 357, 1e-2f);
}

// ---- the same spin in a second at 20, 30, 60 and 144 frames a second ----

class PickupsAtFrameRateTest : public ::testing::TestWithParam<int> {};

// GetParam() frames of 1/GetParam() s make one second at each rate. The marker's 0.5 is degrees
// per 1/60 s, so it turns 0.5 * 60 = 30 degrees whether that takes 20 frames or 144.
TEST_P(PickupsAtFrameRateTest, DiamondAndCoinMarkerSpinTheSameInASecond) {
    TestWorld w(1.0f / static_cast<float>(GetParam()));
    w->templates().add("Diamond",
                       [](engine::World& world) -> engine::Object& { return world.create_object("Placed"); });
    engine::Object& d = w->create_object("Diamond");
    d.add_component<game::Diamond_Collect>();
    engine::Object& marker = w->create_object("Coin");
    auto& coin = marker.add_component<game::Coin_Collect>();
    coin.Rotate = true;
    coin.Value = 0.5f;
    // 1 degree a 60 fps frame for the diamond, turning one way for its first 2 s at least.
    w.frames(GetParam());
    EXPECT_NEAR(d.transform().local_euler_angles().z, 60, 1e-2f);
    EXPECT_NEAR(marker.transform().local_euler_angles().x, 30, 1e-2f);
    // Runs on game time: a stopped clock stops both.
    w->time().set_time_scale(0);
    w.frames(GetParam());
    EXPECT_NEAR(d.transform().local_euler_angles().z, 60, 1e-2f);
    EXPECT_NEAR(marker.transform().local_euler_angles().x, 30, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, PickupsAtFrameRateTest, ::testing::Values(20, 30, 60, 144),
                         [](const ::testing::TestParamInfo<int>& rate) { return std::to_string(rate.param) + "fps"; });

}  // namespace
