#pragma once
// What the vehicle tests start from: a headless world with a flat asphalt slab under the test car,
// its own vehicle settings at their defaults and the car's inputs set by code unless a test says so.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "support/test_car.hpp"
#include "support/test_world.hpp"

namespace testing_support {

class VehicleFixture : public ::testing::Test {
protected:
    explicit VehicleFixture(engine::Vec3 ground_size = {400, 1, 4000},
                            vehicle::ControllerType controls = vehicle::ControllerType::External) {
        settings().controller_type = controls;
        engine::Object& ground = w->create_object("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        auto& box = ground.add_component<engine::BoxCollider>(ground_size);
        auto asphalt = std::make_shared<engine::PhysicMaterial>();
        asphalt->name = "Asphalt";
        box.set_material(asphalt);
    }
    vehicle::VehicleSettings& settings() { return w->service<vehicle::VehicleSettings>(); }

    // The test car, placed and given one frame to wake.
    vehicle::VehicleController& car(engine::Vec3 at, float heading = 0) {
        TestCarOptions o;
        o.position = at;
        o.heading = heading;
        auto& c = build_test_car(w.world(), o);
        w.frames(1);
        return c;
    }

    TestWorld w;
};

}  // namespace testing_support
