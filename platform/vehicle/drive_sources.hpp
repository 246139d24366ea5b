#pragma once
// The devices a player drives with besides the car's own inputs: the keyboard, a gamepad, anything
// else that holds pedals and steering. Each writes its own DriveInput here by name every frame;
// every car the player controls takes, input by input, the strongest of its own inputs (the
// touch panel's, or code's) and these. A world service (`world.service<DriveSources>()`).
//
// A new device is one more named source: it writes `source("pad")` each frame and clears it
// when it lets go; nothing else in the car changes.

#include <string>
#include <utility>
#include <vector>

namespace vehicle {

struct DriveInput {
    float throttle = 0, brake = 0;  // 0 to 1
    float steer = 0;                // -1 full left to 1 full right
    float handbrake = 0;            // 0 to 1
    float nitro = 0;                // 0 to 1; boosts only a car that has nitro
    // On/off steering (keys): the car narrows its lock with speed so the front tyres stay near
    // their grip peak, instead of turning to the full lock an analogue input would ask for.
    bool digital_steer = false;

    // Any pedal, steering, handbrake or nitro held.
    bool active() const { return throttle > 0 || brake > 0 || steer != 0 || handbrake > 0 || nitro > 0; }
};

// Input by input the larger (steering: the one further from centre, with its digital flag).
DriveInput strongest(const DriveInput& a, const DriveInput& b);

class DriveSources {
public:
    // The source of this name, made on first use.
    DriveInput& source(const std::string& name);
    // The strongest over every source.
    DriveInput strongest() const;
    // A source that is held now, by name; null when none is.
    const DriveInput* find(const std::string& name) const;

private:
    std::vector<std::pair<std::string, DriveInput>> sources_;
};

}  // namespace vehicle
