#pragma once
// The autopilot at the wheel of the game's own level: kept across scene loads, it takes over the
// player's car each time the level scene is built, drives the current level's course and notes
// how the level ended and how long it took. A headless run ends when the level does. On the keys
// it drives through the keyboard driver, as a player at the keyboard would.

#include <string>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class World;
}

namespace content {

class Autopilot;

class AutopilotDriver : public engine::Component {
public:
    // Ask the runner to end the app once the level has ended.
    bool quit_when_done = false;
    // On the keys, the keyboard driver presses the player's keys and the touch panel stays the
    // player's; otherwise the autopilot sets the car's inputs itself.
    bool on_keys = false;

    // The level it drove, "complete", "game over", "out of time" or "driving", and game seconds.
    int level() const { return level_; }
    const std::string& outcome() const { return outcome_; }
    float seconds() const { return seconds_; }
    // "Autopilot: level 3 complete in 57.3 s (19 % of 300 s)".
    std::string report() const;

    void update() override;

private:
    void take_over();

    engine::Ref<Autopilot> pilot_;
    int level_ = 0;
    std::string outcome_;
    double started_ = 0;
    float seconds_ = 0, time_value_ = 0;
};

// Puts the driver into the world, kept across scene loads; `mode` "keys" puts it on the keys.
AutopilotDriver& install_autopilot(engine::World& world, const std::string& mode = "");

}  // namespace content
