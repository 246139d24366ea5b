#pragma once
// Sits on a course's root object: when the course is shown it gives the scene that course's fog
// and ambient light (each course carries its own sun as a child).

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace game {

class Course_Look : public engine::Component {
public:
    engine::Color fog_color{};
    float fog_density = 0;
    engine::Color ambient{};

    void on_enable() override;
};

}  // namespace game
