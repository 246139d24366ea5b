#pragma once
// The run being driven in the level: it counts the seconds the level is driven (exactly the
// seconds the level clock counts), samples the player's car 20 times a second of that time for a
// ghost, and once the level is won records the finish (Best_Time), writes the run as the level's
// ghost when it is a new best (Ghost_File) and fills the complete screen's figures: the time taken,
// the best time, the "NEW BEST" mark and the three stars, lit as earned.
//
// The run's seconds are the ghost's clock too (Ghost_Car), so a ghost waits through a pause and the
// failed screen as the player does. A car put back at a checkpoint is sampled where it lands: its
// ghost crosses the gap within one sample.

#include <optional>
#include <vector>

#include "game/level/Best_Time.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/replay/pose_recorder.hpp"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class Level_Clock;
class PlayArea;

class Level_Run : public engine::Component {
public:
    engine::Ref<PlayArea> playArea;
    engine::Ref<Level_Clock> clock;
    // The complete screen: "1:02.35" taken and best, the mark shown for a new best, and the three
    // star pictures, `Star_On` when earned and `Star_Off` when not.
    engine::Ref<engine::Text> LVLComp_Taken_TXT, LVLComp_Best_TXT;
    engine::Ref<engine::Object> NewBest_Obj;
    std::vector<engine::Ref<engine::Image>> Star_IMG;
    engine::Color Star_On{1, 1, 1, 1};
    engine::Color Star_Off{0.2f, 0.22f, 0.28f, 0.75f};

    // Just before the clock, so it counts a frame exactly when the clock does.
    int execution_order() const override { return 49; }
    void start() override;
    void update() override;
    // A win is recorded in the frame the clock starts the complete sequence: a run that ends with
    // the level (the autopilot's headless runs) has it stored.
    void late_update() override;

    int level() const { return level_; }
    // Seconds driven so far.
    double seconds() const { return seconds_; }
    const engine::PoseTrack& track() const { return recorder_.track(); }
    // Set once the level is won.
    const std::optional<Best_Time::Finish>& finish() const { return finish_; }

private:
    void sample();
    void record_finish();
    void show_finish();

    int level_ = 0;
    double seconds_ = 0;
    engine::PoseRecorder recorder_{20, 0};
    std::optional<Best_Time::Finish> finish_;
};

}  // namespace game
