#pragma once
// Base of every collider. A collider belongs to the nearest rigid body on its object or a parent;
// without one it is static scenery. Triggers report overlaps instead of pushing back.

#include <algorithm>
#include <cmath>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/physics/collider_shape.hpp"
#include "platform/engine/physics/physic_material.hpp"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    bool is_trigger() const { return trigger_; }
    void set_is_trigger(bool on);
    const PhysicMaterialPtr& material() const { return material_; }
    void set_material(PhysicMaterialPtr m);
    // Offset of the shape from its object, in the object's local space.
    Vec3 center() const { return center_; }
    void set_center(Vec3 c);

    // The body this collider moves with: the first enabled rigid body on this object or a parent.
    Rigidbody* attached_rigidbody() const;

    // Sensors (wheels) follow their object and only ever meet triggers.
    virtual bool is_sensor() const { return false; }
    // The shape at the object's scale, centred on the collider's own origin.
    virtual ColliderShape shape(Vec3 scale) const = 0;
    // Dynamic bodies cannot carry concave meshes; those colliders then act as static-only.
    virtual bool concave() const { return false; }

    void on_enable() override;
    void on_disable() override;

protected:
    // The largest of the scale's axes, which round shapes take.
    static float max_scale(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
    // For constructors: sets the centre before the collider belongs to an object.
    void init_center(Vec3 c) { center_ = c; }
    // Call after a change of shape, so the physics world rebuilds it.
    void shape_changed();

private:
    bool trigger_ = false;
    PhysicMaterialPtr material_;
    Vec3 center_{};
};

}  // namespace engine
