// The grounds under the tyres: named in any case (a course says "grass", the tyres' table "Grass"),
// each grips as its row of the table says, so the car stops later on grass, later still on sand and
// on water; each ground's smoke reads as what a tyre throws up there (grey smoke, dust, spray), and a
// tyre slipping on grass raises the grass's dust.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/render/particle_system.hpp"
#include "platform/vehicle/proving_ground.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"
#include "support/test_car.hpp"
#include "vehicle_fixture.hpp"

namespace {

using vehicle::Behavior;

vehicle::VehicleController& test_car(engine::World& world, engine::Vec3 at, float heading) {
    testing_support::TestCarOptions o;
    o.position = at;
    o.heading = heading;
    return testing_support::build_test_car(world, o);
}

TEST(VehicleGrounds, NamesMatchInAnyCase) {
    const vehicle::VehicleSettings s;
    ASSERT_NE(s.ground("grass"), nullptr);
    EXPECT_EQ(s.ground("grass"), s.ground("Grass"));
    EXPECT_EQ(s.ground("SAND"), s.ground("Sand"));
    EXPECT_EQ(s.ground_index("water"), s.ground_index("Water"));
    EXPECT_EQ(s.ground("paint_red"), nullptr);
    EXPECT_EQ(s.ground("gras"), nullptr);
}

// What a slipping tyre raises on each ground: light grey smoke on the hard ones, dust on grass and
// sand (warm, red over green over blue: never the green of the grass), spray off water.
enum class Raises { LightGreySmoke, Dust, Spray };
struct GroundSmokeCase {
    const char* ground;
    Raises raises;
};

class GroundSmokeColour : public testing::TestWithParam<GroundSmokeCase> {};

TEST_P(GroundSmokeColour, ReadsAsWhatTheTyreThrowsUp) {
    const vehicle::VehicleSettings settings;
    const vehicle::GroundMaterial* g = settings.ground(GetParam().ground);
    ASSERT_NE(g, nullptr);
    const engine::Color c = g->smoke_color;
    const float light = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    EXPECT_GT(c.a, 0.3f) << "seen at all";
    switch (GetParam().raises) {
    case Raises::LightGreySmoke:
        EXPECT_LT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.03f) << "grey, no tint";
        EXPECT_GT(light, 0.75f) << "light";
        break;
    case Raises::Dust:
        EXPECT_GE(c.r, c.g) << "no green cast";
        EXPECT_GT(c.g, c.b);
        EXPECT_GT(c.r - c.b, 0.12f) << "brown, not grey";
        EXPECT_GT(light, 0.5f) << "light enough to read as dust against the ground";
        EXPECT_LT(light, 0.85f);
        break;
    case Raises::Spray:
        EXPECT_GT(c.b, c.r) << "cool, as water";
        EXPECT_GT(light, 0.8f);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, GroundSmokeColour,
                         testing::Values(GroundSmokeCase{"Asphalt", Raises::LightGreySmoke},
                                         GroundSmokeCase{"Concrete", Raises::LightGreySmoke},
                                         GroundSmokeCase{"Grass", Raises::Dust}, GroundSmokeCase{"Sand", Raises::Dust},
                                         GroundSmokeCase{"Water", Raises::Spray}),
                         [](const testing::TestParamInfo<GroundSmokeCase>& c) { return std::string(c.param.ground); });

TEST(VehicleGrounds, EachGroundStopsTheCarAsItsGripSays) {
    const float asphalt = vehicle::measure_braking(test_car, Behavior::Simulator, true, "asphalt").distance_m;
    const float grass = vehicle::measure_braking(test_car, Behavior::Simulator, true, "grass").distance_m;
    const float sand = vehicle::measure_braking(test_car, Behavior::Simulator, true, "sand").distance_m;
    const float water = vehicle::measure_braking(test_car, Behavior::Simulator, true, "water").distance_m;
    EXPECT_NEAR(vehicle::measure_braking(test_car, Behavior::Simulator, true, "Grass").distance_m, grass, 0.01f);
    const vehicle::VehicleSettings s;
    // Stopping distance goes with the inverse of the grip, near enough.
    EXPECT_NEAR(grass / asphalt, 1 / s.ground("Grass")->forward_grip, 0.15f);
    EXPECT_NEAR(sand / asphalt, 1 / s.ground("Sand")->forward_grip, 0.2f);
    EXPECT_GT(water, sand);
}

class GroundSmoke : public testing_support::VehicleFixture {
protected:
    GroundSmoke() {
        // The slab under the car is the course's lower-case grass.
        auto* box = w->find("Ground")->get_component<engine::BoxCollider>();
        auto grass = std::make_shared<engine::PhysicMaterial>();
        grass->name = "grass";
        box->set_material(grass);
    }
};

TEST_F(GroundSmoke, ATyreSlippingOnGrassRaisesGrassSmoke) {
    auto& car = VehicleFixture::car({0, 0.6f, 0});
    car.can_control = true;
    car.abs = false;
    car.throttle_input = 1;
    w.run_for(3.0);
    car.throttle_input = 0;
    car.brake_input = 1;
    const int grass = settings().ground_index("Grass");
    bool smoked = false;
    for (int i = 0; i < 60 && !smoked; ++i) {
        w.frames(1);
        for (vehicle::VehicleWheel* wheel : car.wheels) {
            ASSERT_EQ(wheel->current_ground(), grass);
            const engine::ParticleSystem* ps = wheel->smoke_for(static_cast<std::size_t>(grass));
            if (ps && ps->is_playing()) smoked = true;
        }
    }
    EXPECT_TRUE(smoked) << "locked wheels on grass smoke";
}

}  // namespace
