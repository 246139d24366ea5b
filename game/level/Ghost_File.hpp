#pragma once
// The ghost of a level's best run on disk: "ghost_level_NN.track" in the data folder, beside the
// preference store's file (a track file, see platform/engine/replay/pose_track_file.hpp, whose id is
// the level). It holds the car's pose 20 times a second of driving and may hold no more than the
// level's time allows (a run that a continue made longer keeps its first part). A file that is
// there but cannot be used (damaged, cut short, too large, of another version or level) is ignored
// with a log line and stays until the next best run writes over it. A store kept only in memory
// (tests, the autopilot's own runs) has no folder, so no ghost is read or written, unless the
// options give one.

#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/engine/replay/pose_track.hpp"

namespace engine {
class World;
}

namespace game {

class Ghost_File {
public:
    static constexpr float kRate = 20;

    // A service of the world.
    struct Options {
        // Every finish writes its ghost, new best or not (--autopilot --record-ghost: a ghost of the
        // autopilot's drive to race against).
        bool every_finish = false;
        // Where ghost files go instead of the preference store's folder.
        std::filesystem::path folder;
    };

    // The level's ghost file; empty when there is nowhere to keep one.
    static std::filesystem::path path(engine::World& world, int level);
    // The most samples a ghost of `level` may hold: its time (from the world's level table) at the
    // sampling rate, and the first; 0 for a level with no row.
    static std::size_t max_samples(engine::World& world, int level);
    // The most samples of a ghost of a level with `seconds` on its clock.
    static std::size_t samples_for(float seconds);
    // The level's ghost, or none (no file, a file that cannot be used, nowhere to keep one).
    static std::optional<engine::PoseTrack> load(engine::World& world, int level);
    // Writes the level's ghost whole or not at all; logs what happened. True when written.
    static bool save(engine::World& world, int level, const engine::PoseTrack& track, float seconds);
};

}  // namespace game
