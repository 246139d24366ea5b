// Particles are born with the start colour while the system plays, and fade and die with age.

#include "platform/engine/render/particle_simulator.hpp"

#include <gtest/gtest.h>

#include "platform/engine/render/particle_system.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

TEST(ParticleSimulator, EmitsAtItsRateInTheStartColourOnlyWhilePlaying) {
    TestWorld w;
    engine::Object& o = w->create_object("Smoke");
    o.transform().set_position({0, 2, 0});
    auto& ps = o.add_component<engine::ParticleSystem>();
    ps.emission_rate = 50;
    ps.start_lifetime = 10;
    ps.start_color = {0.2f, 0.4f, 0.6f, 1};
    w.frames(1);
    engine::ParticleSimulator sim;
    sim.update(w.world(), 1.0f);
    EXPECT_EQ(sim.live_count(), 0u);
    ps.play();
    sim.update(w.world(), 1.0f);
    ASSERT_EQ(sim.particles_of(ps).size(), 50u);
    EXPECT_EQ(sim.particles_of(ps)[0].color, ps.start_color);
    // Births spread over the step: the first has risen about a unit along the up axis, the
    // last has just left the emitter.
    for (const auto& p : sim.particles_of(ps)) EXPECT_GE(p.position.y, 2.0f);
    EXPECT_GT(sim.particles_of(ps).front().position.y, 2.7f);
    EXPECT_LT(sim.particles_of(ps).back().position.y, 2.1f);
    ps.stop();
    sim.update(w.world(), 0.5f);
    EXPECT_EQ(sim.particles_of(ps).size(), 50u);
    EXPECT_LT(sim.particles_of(ps)[0].shade().a, 1.0f);
    sim.update(w.world(), 20.0f);
    EXPECT_EQ(sim.live_count(), 0u);
}

TEST(ParticleSimulator, AHiddenSystemLosesItsParticles) {
    TestWorld w;
    auto& ps = w->create_object("Sparks").add_component<engine::ParticleSystem>();
    ps.play();
    w.frames(1);
    engine::ParticleSimulator sim;
    sim.update(w.world(), 0.5f);
    EXPECT_GT(sim.live_count(), 0u);
    ps.object().set_active(false);
    sim.update(w.world(), 0.01f);
    EXPECT_EQ(sim.live_count(), 0u);
}

}  // namespace
