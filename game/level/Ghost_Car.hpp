#pragma once
// The ghost of the level's best run: a see-through copy of the player's car that drives the
// ghost's path at the run's own seconds (Level_Run), so it sets off with the car, waits through a
// pause and the failed screen, and stops at the goal where the best run stopped. It is drawn only:
// no body, no collider, nothing the car or the level can touch, and nothing of the run reads it.
//
// Shown when the level has a ghost file (Ghost_File) and the "GHOST" setting is 0 (the default);
// the setting is read as the level starts. Between two samples the ghost is drawn at their blend,
// so it glides at any frame rate.

#include <optional>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/replay/pose_track.hpp"

namespace engine {
class Object;
}

namespace game {

class Level_Run;
class PlayArea;

class Ghost_Car : public engine::Component {
public:
    engine::Ref<Level_Run> run;
    engine::Ref<PlayArea> playArea;
    // The ghost's colour: each part keeps a little of its own, and this alpha.
    engine::Color Tint{0.45f, 0.75f, 1.0f, 0.5f};

    // After the run has counted the frame's seconds.
    int execution_order() const override { return 51; }
    void start() override;
    void update() override;

    // The ghost drives in this level.
    bool shown() const { return track_.has_value(); }
    const engine::PoseTrack* track() const { return track_ ? &*track_ : nullptr; }
    // The copy of the car, once made; and the pose it was last drawn at.
    engine::Object* body() const { return body_.get(); }
    const engine::Pose& drawn() const { return drawn_; }

private:
    bool make_body();

    std::optional<engine::PoseTrack> track_;
    engine::Ref<engine::Object> body_;
    engine::Pose drawn_{};
};

}  // namespace game
