// The smoke of slipping tyres: none below the ground's smoke slip, thicker and larger puffs the
// more the tyre slips, and a slide (locked wheels on grass, a handbrake turn on asphalt) raises the
// same cloud in a second of game time whatever the frame time.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/render/particle_simulator.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "support/test_car.hpp"
#include "support/test_world.hpp"

namespace {

using vehicle::smoke_for_slip;

TEST(WheelSmoke, ThickensAndGrowsWithTheSlipOnEveryGround) {
    const vehicle::VehicleSettings settings;
    for (const vehicle::GroundMaterial& g : settings.grounds) {
        SCOPED_TRACE(g.material_name);
        EXPECT_EQ(smoke_for_slip(g.smoke_slip, g).per_second, 0.0f) << "no smoke at the ground's smoke slip";
        EXPECT_EQ(smoke_for_slip(g.smoke_slip * 0.5f, g).size, 0.0f);
        EXPECT_EQ(smoke_for_slip(0, g).per_second, 0.0f);
        vehicle::SmokePuffs last = smoke_for_slip(g.smoke_slip + 0.01f, g);
        EXPECT_GT(last.per_second, 0.0f) << "a wisp just past it";
        for (float past : {0.3f, 0.7f, 1.1f, 1.5f}) {
            const vehicle::SmokePuffs now = smoke_for_slip(g.smoke_slip + past, g);
            EXPECT_GT(now.per_second, last.per_second) << past;
            EXPECT_GT(now.size, last.size) << past;
            EXPECT_GE(now.lifetime, last.lifetime) << past;
            EXPECT_LE(now.alpha, 1.0f);
            last = now;
        }
        const vehicle::SmokePuffs full = smoke_for_slip(g.smoke_slip + 1.5f, g);
        const vehicle::SmokePuffs beyond = smoke_for_slip(g.smoke_slip + 6.0f, g);
        EXPECT_EQ(beyond.per_second, full.per_second) << "thick has a limit";
        EXPECT_EQ(beyond.size, full.size);
        // A full slide is a cloud, several times a wisp.
        EXPECT_GE(full.per_second, 4 * smoke_for_slip(g.smoke_slip + 0.01f, g).per_second);
        EXPECT_GE(full.size, 0.9f);
    }
}

struct Slide {
    const char* name;
    const char* ground;
    bool handbrake;  // a handbrake turn; otherwise locked brakes straight on
    float frame_seconds;
};

std::string slide_name(const testing::TestParamInfo<Slide>& info) {
    return std::string(info.param.name) + "_at_" +
           std::to_string(static_cast<int>(std::lround(1 / info.param.frame_seconds))) + "fps";
}

// What the smoke of one slide was like: the puffs alive at its end and their mean size.
struct Cloud {
    std::size_t alive = 0;
    float mean_size = 0;
    float biggest_slip = 0;
};

Cloud slide(const Slide& s) {
    testing_support::TestWorld w{s.frame_seconds};
    w->time().set_fixed_delta_time(1.0f / 60.0f);
    w->service<vehicle::VehicleSettings>().controller_type = vehicle::ControllerType::External;
    engine::Object& ground = w->create_object("Ground");
    ground.transform().set_position({0, -0.5f, 0});
    auto& box = ground.add_component<engine::BoxCollider>(engine::Vec3{400, 1, 4000});
    auto material = std::make_shared<engine::PhysicMaterial>();
    material->name = s.ground;
    box.set_material(material);
    testing_support::TestCarOptions o;
    o.position = {0, 0.6f, -1500};
    vehicle::VehicleController& car = testing_support::build_test_car(w.world(), o);
    car.can_control = true;
    car.abs = false;
    w.frames(1);
    car.throttle_input = 1;
    w.run_for(4.0);
    car.throttle_input = 0;
    if (s.handbrake) {
        car.handbrake_input = 1;
        car.steer_input = 1;
    } else {
        car.brake_input = 1;
    }
    // The renderer's particle step, run here as a window would each frame.
    engine::ParticleSimulator sim;
    Cloud cloud;
    const double end = w->time().time() + 1.0;
    while (w->time().time() + 1e-9 < end) {
        w->step_frame();
        sim.update(w.world(), w->time().delta_time());
        for (vehicle::VehicleWheel* wheel : car.wheels)
            cloud.biggest_slip = std::max(cloud.biggest_slip, wheel->combined_slip());
    }
    float sizes = 0;
    sim.for_each([&](const engine::Particle& p) {
        ++cloud.alive;
        sizes += p.size;
    });
    if (cloud.alive > 0) cloud.mean_size = sizes / static_cast<float>(cloud.alive);
    return cloud;
}

class WheelSmokeSlide : public testing::TestWithParam<Slide> {};

TEST_P(WheelSmokeSlide, RaisesAThickCloudTheSameAtAnyFrameTime) {
    const Slide s = GetParam();
    const Cloud here = slide(s);
    Slide at_60 = s;
    at_60.frame_seconds = 1.0f / 60.0f;
    const Cloud reference = slide(at_60);
    std::printf("%s: %zu puffs alive, mean size %.2f m, slip up to %.2f\n", slide_name({s, 0}).c_str(), here.alive,
                here.mean_size, here.biggest_slip);
    // Four tyres sliding for a second: a cloud, not a few wisps.
    EXPECT_GE(here.alive, 100u);
    EXPECT_GE(here.mean_size, 0.85f);
    // Per second of game time: the frame time changes the cloud by a few puffs at most.
    EXPECT_NEAR(static_cast<double>(here.alive), static_cast<double>(reference.alive),
                0.1 * static_cast<double>(reference.alive));
    EXPECT_NEAR(here.mean_size, reference.mean_size, 0.1f * reference.mean_size);
}

INSTANTIATE_TEST_SUITE_P(Slides, WheelSmokeSlide,
                         testing::Values(Slide{"locked_on_grass", "Grass", false, 1.0f / 20},
                                         Slide{"locked_on_grass", "Grass", false, 1.0f / 144},
                                         Slide{"locked_on_sand", "Sand", false, 1.0f / 30},
                                         Slide{"handbrake_on_asphalt", "Asphalt", true, 1.0f / 20},
                                         Slide{"handbrake_on_asphalt", "Asphalt", true, 1.0f / 144}),
                         slide_name);

}  // namespace
