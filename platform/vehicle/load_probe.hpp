#pragma once
// Reads the vertical load on a body every physics step, in g, and keeps the highest while it
// records: what a landing puts through the car. The proving ground and the course tests fit one to
// a car to measure its jumps.

#include <algorithm>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace vehicle {

class LoadProbe : public engine::Component {
public:
    static constexpr float kG = 9.81f;
    float peak_g = 0;
    bool recording = false;
    void fixed_update() override {
        auto* rb = object().get_component<engine::Rigidbody>();
        if (!rb) return;
        const float vy = rb->velocity().y;
        const float dt = time().fixed_delta_time();
        if (has_last_ && recording) peak_g = std::max(peak_g, (vy - last_vy_) / dt / kG + 1.0f);
        last_vy_ = vy;
        has_last_ = true;
    }

private:
    float last_vy_ = 0;
    bool has_last_ = false;
};

}  // namespace vehicle
