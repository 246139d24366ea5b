// Combining the player's driving devices.
#include "platform/vehicle/drive_sources.hpp"

#include <algorithm>
#include <cmath>

namespace vehicle {

// Merges the driving devices' inputs: each device fills its own named entry, and strongest() folds
// all entries, pedal by pedal and for the steering, so an idle device never cancels a busy one.
DriveInput strongest(const DriveInput& a, const DriveInput& b) {
    DriveInput out;
    out.throttle = std::max(a.throttle, b.throttle);
    out.brake = std::max(a.brake, b.brake);
    out.handbrake = std::max(a.handbrake, b.handbrake);
    out.nitro = std::max(a.nitro, b.nitro);
    const DriveInput& steer = std::fabs(b.steer) > std::fabs(a.steer) ? b : a;
    out.steer = steer.steer;
    out.digital_steer = steer.digital_steer;
    return out;
}

DriveInput& DriveSources::source(const std::string& name) {
    for (auto& [n, input] : sources_)
        if (n == name) return input;
    // Adding a name can move the vector's storage, so a reference from an earlier call holds only
    // until the next new name.
    return sources_.emplace_back(name, DriveInput{}).second;
}

const DriveInput* DriveSources::find(const std::string& name) const {
    for (const auto& [n, input] : sources_)
        if (n == name) return &input;
    return nullptr;
}

DriveInput DriveSources::strongest() const {
    DriveInput out;
    for (const auto& [n, input] : sources_) out = vehicle::strongest(out, input);
    return out;
}

}  // namespace vehicle
