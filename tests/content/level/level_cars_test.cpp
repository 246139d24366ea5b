// The level's two car templates: each builds its own car, fitted for the level (recovery,
// suspension setting on every wheel, wheel smoke) and not yet the player's; the level spawns the
// garage's car, and car 1 when the stored choice is none of the two.

#include <gtest/gtest.h>

#include "content/level/level_world.hpp"
#include "content/scenes/driving_setup.hpp"
#include "game/level/Car_Reset.hpp"
#include "game/props/Suspence.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace {

namespace keys = game::keys;

// The height of the car's wing: the two car files place it differently.
float wing_height(const engine::Object& car) {
    const engine::Object* wing = car.find_child("Spoiler");
    return wing ? wing->transform().local_position().y : -1.0f;
}

class LevelCars : public testing_support::LevelWorld {};

TEST_F(LevelCars, EachTemplateBuildsItsOwnCarFittedForTheLevelAndNotYetThePlayers) {
    content::register_car_templates(w.world());
    float wings[2] = {};
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        engine::Object* car = w->templates().instantiate("Car_" + std::to_string(n));
        ASSERT_NE(car, nullptr);
        auto* controller = car->get_component<vehicle::VehicleController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_FALSE(controller->can_control);
        EXPECT_NE(car->get_component<game::Car_Reset>(), nullptr);
        EXPECT_NE(car->get_component<game::Wheel_Smoke_Manage>(), nullptr);
        ASSERT_EQ(controller->wheels.size(), 4u);
        for (vehicle::VehicleWheel* wheel : controller->wheels)
            EXPECT_NE(wheel->object().get_component<game::Suspence>(), nullptr);
        wings[n - 1] = wing_height(*car);
        EXPECT_GT(wings[n - 1], 0.0f);
    }
    EXPECT_NE(wings[0], wings[1]) << "two different cars";

    // The level spawns the garage's choice when the player owns it; anything else is car 1.
    const struct {
        int stored, car2_owned;
        int car;
    } cases[] = {{1, 1, 1}, {2, 1, 2}, {2, 0, 1}, {0, 1, 1}, {5, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " owned " << c.car2_owned);
        w.prefs().set_int(keys::SELECTED_CAR_INDEX, c.stored);
        w.prefs().set_int(keys::CAR_2_BUY, c.car2_owned);
        open_level(1, false);
        EXPECT_TRUE(play->player_car()->can_control);
        EXPECT_FLOAT_EQ(wing_height(play->player_car()->object()), wings[c.car - 1]);
    }
}

}  // namespace
