// The vehicle settings and hooks belong to one world: two worlds in one process change theirs
// without touching each other's, and a new world starts from the defaults.

#include <gtest/gtest.h>

#include <memory>

#include "platform/vehicle/vehicle_hooks.hpp"
#include "vehicle_fixture.hpp"

namespace {

// Counts the frames its world's cars start.
struct CountingHooks : vehicle::VehicleHooks {
    int frames = 0;
    void frame_started(vehicle::VehicleController&) override { ++frames; }
};

class TwoWorlds : public testing_support::VehicleFixture {};

TEST_F(TwoWorlds, SettingsAndHooksStayInTheirOwnWorld) {
    auto& mine = car({});
    settings().behavior = vehicle::Behavior::Drift;
    settings().grounds.clear();
    auto hooks = std::make_shared<CountingHooks>();
    vehicle::set_hooks(w.world(), hooks);

    testing_support::TestWorld other;
    auto& theirs = testing_support::build_test_car(other.world());
    other.frames(3);
    w.frames(3);
    EXPECT_EQ(mine.behavior(), vehicle::Behavior::Drift);
    EXPECT_EQ(theirs.behavior(), vehicle::Behavior::Simulator) << "the other world keeps the defaults";
    EXPECT_EQ(other->service<vehicle::VehicleSettings>().grounds.size(),
              vehicle::VehicleSettings::default_grounds().size());
    EXPECT_EQ(hooks->frames, 3) << "only this world's car reached these hooks";
    EXPECT_NE(&vehicle::hooks(other.world()), hooks.get());

    // Null puts the do-nothing hooks back.
    vehicle::set_hooks(w.world(), nullptr);
    w.frames(1);
    EXPECT_EQ(hooks->frames, 3);
}

}  // namespace
