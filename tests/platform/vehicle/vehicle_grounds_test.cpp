// The grounds under the tyres: named in any case (a course says "grass", the tyres' table "Grass"),
// each grips as its row of the table says, so the car stops later on grass, later still on sand and
// on water; and a tyre slipping on grass raises grass-coloured smoke.

#include <gtest/gtest.h>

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
