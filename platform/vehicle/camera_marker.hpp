#pragma once
// Marks a place on a car (or, for the roadside view, in the scene) that a camera view sits at.

#include "platform/engine/core/component.hpp"

namespace vehicle {

class CameraMarker : public engine::Component {
public:
    enum class Kind { Hood, Wheel, Top, Front, Roadside };
    CameraMarker() = default;
    explicit CameraMarker(Kind k) : kind(k) {}
    Kind kind = Kind::Hood;
};

}  // namespace vehicle
