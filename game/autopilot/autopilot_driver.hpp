#pragma once
// The autopilot at the wheel of the game's own level: kept across scene loads, it takes over the
// player's car each time the level scene is built, drives the current level's course and notes
// how the level ended, how long it took and what it paid. A headless run ends when the level's end
// sequence has paid and stored the progress. On the keys it drives through the keyboard driver, as a
// player at the keyboard would; on a pad, through a game controller's stick and triggers.

#include <functional>
#include <optional>
#include <string>

#include "game/autopilot/autopilot_plan.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class World;
}

namespace game {

class Autopilot;

class AutopilotDriver : public engine::Component {
public:
    // Ask the runner to end the app once the level has ended.
    bool quit_when_done = false;
    // Drive through a game controller's stick and triggers (pad_autopilot.hpp), leaving the car
    // to the player's controls, instead of setting the car's inputs.
    bool by_pad = false;
    // On the keys, the keyboard driver presses the player's keys and the touch panel stays the
    // player's.
    bool on_keys = false;

    // Where it gets the plan of a level's course (set by whoever installs it): none when the course
    // cannot be read, the fault then noted where the game keeps its data faults. Without it no
    // level can be driven ("course error").
    std::function<std::optional<AutopilotPlan>(engine::World& world, int level)> plan_for;
    // Whether the game's data failed to build the level, so there is nothing to drive.
    std::function<bool(const engine::World& world)> data_failed;

    // Game seconds a finished or lost level's end panel may take to come up before the run ends anyway.
    static constexpr double kEndSequenceWait = 10;

    // The level it drove; "complete", "game over", "out of time", "left the level", "course error" or
    // "could not start" once it has ended ("driving", then "ending" while the end sequence plays); game
    // seconds to the end.
    int level() const { return level_; }
    const std::string& outcome() const { return outcome_; }
    float seconds() const { return seconds_; }
    // What the level paid and stored, read once its end sequence has run.
    int level_pay() const { return level_pay_; }
    int purse_before() const { return purse_before_; }
    int purse_after() const { return purse_after_; }
    int completed_after() const { return completed_after_; }
    // "Autopilot: level 3 complete in 57.3 s (19 % of 300 s); paid 486 coins for the level, purse 500 to
    // 1004, levels completed 3 to 4".
    std::string report() const;

    void update() override;

private:
    void take_over();
    bool end_panel_up() const;

    engine::Ref<Autopilot> pilot_;
    int level_ = 0;
    std::string outcome_, final_outcome_;
    double started_ = 0, ended_at_ = 0;
    bool reported_ = false;
    float seconds_ = 0, time_value_ = 0;
    int level_pay_ = 0, purse_before_ = 0, purse_after_ = 0, completed_before_ = 0, completed_after_ = 0;
};

}  // namespace game
