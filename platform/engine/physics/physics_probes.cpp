// Placing the physics probes.
#include "platform/engine/physics/physics_probes.hpp"

#include "platform/engine/core/world.hpp"

namespace engine {

// Both probes keep a reference to `clock`, which must outlive them; sharing it lets one close the
// interval the other opened.
void add_physics_probes(World& world, PhysicsClock& clock) {
    Object& o = world.create_object("FrameProbe");
    o.keep_across_scene_loads();
    o.add_component<PhysicsStartProbe>(clock);
    o.add_component<PhysicsEndProbe>(clock);
}

}  // namespace engine
