#pragma once
// Marks a place on a car (or, for the roadside view, in the scene) that a camera view sits at.

#include "platform/engine/core/component.hpp"

namespace vehicle {

class CameraMarker : public engine::Component {
public:
    enum class Kind { Hood, Wheel, Top, Front, Roadside };
    CameraMarker() { list_by_type<CameraMarker>(); }
    explicit CameraMarker(Kind k) : kind(k) { list_by_type<CameraMarker>(); }
    Kind kind = Kind::Hood;
};

}  // namespace vehicle
