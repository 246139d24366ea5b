#pragma once
// A soft dark patch on the ground under an object (a car), where the sun's shadow map is too
// coarse to darken: the renderer darkens upward-facing surfaces inside an ellipse under the
// object's position, fading as the object rises off them.

#include "platform/engine/core/component.hpp"

namespace engine {

class ContactShadow : public Component {
public:
    ContactShadow() { list_by_type<ContactShadow>(); }
    float half_width = 1.1f;   // across the object's right axis, metres
    float half_length = 2.4f;  // along its forward axis, metres
    float strength = 0.6f;     // how much light it takes at its centre, 0 to 1
};

}  // namespace engine
