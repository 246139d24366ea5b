// The camera's field of view on screens of every shape.
#include "platform/engine/render/camera.hpp"

#include <cmath>

namespace engine {

float Camera::field_of_view_for(float aspect) const {
    if (!(aspect > 0) || !(aspect < keep_width_below_aspect)) return field_of_view;
    // The same half-width at unit distance as the view has at keep_width_below_aspect.
    const float half_width = std::tan(field_of_view * kDegToRad / 2) * keep_width_below_aspect;
    return 2 * std::atan(half_width / aspect) / kDegToRad;
}

}  // namespace engine
