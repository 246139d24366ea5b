// Placing the physics probes.
#include "app/window_frame_probe.hpp"

#include "platform/engine/core/world.hpp"

namespace app {

// Both probes hold a reference to the same clock, so it must stay alive while the world steps
// them.
void add_physics_probes(engine::World& world, PhysicsClock& clock) {
    engine::Object& o = world.create_object("FrameProbe");
    o.keep_across_scene_loads();
    o.add_component<PhysicsStartProbe>(clock);
    o.add_component<PhysicsEndProbe>(clock);
}

}  // namespace app
