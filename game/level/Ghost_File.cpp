// Finding, reading and writing the ghost files.
#include "game/level/Ghost_File.hpp"

#include <cstdio>
#include <string>

#include "game/level/Level_Table.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/replay/pose_track_file.hpp"

namespace game {

std::filesystem::path Ghost_File::path(engine::World& world, int level) {
    // A folder set in the options wins over the preference store's own.
    std::filesystem::path folder = world.service<Options>().folder;
    if (folder.empty()) folder = world.prefs().file().parent_path();
    // The empty path is how load() and save() learn there is nothing to do; levels outside 1 to 10
    // get it too.
    if (folder.empty() || level < 1 || level > 10) return {};
    char name[32];
    std::snprintf(name, sizeof name, "ghost_level_%02d.track", level);
    return folder / name;
}

std::size_t Ghost_File::max_samples(engine::World& world, int level) {
    const Level_Row* row = world.service<Level_Table>().row(level);
    return row ? samples_for(row->time) : 0;
}

std::size_t Ghost_File::samples_for(float seconds) {
    // The product is cut to whole samples and one is added for the sample at time 0: 60 s gives
    // 1201, 2.53 s gives 50 + 1 = 51. The time must not be negative, as the result is unsigned.
    return static_cast<std::size_t>(seconds * kRate) + 1;
}

std::optional<engine::PoseTrack> Ghost_File::load(engine::World& world, int level) {
    const std::filesystem::path file = path(world, level);
    if (file.empty()) return std::nullopt;
    // The level goes in as the expected id and the level's time sets the sample limit.
    engine::TrackFileRead read =
        engine::read_track_file(file, static_cast<std::uint32_t>(level), max_samples(world, level));
    if (!read.problem.empty()) {
        world.log().line("Ghost: " + file.filename().string() + " is ignored, " + read.problem +
                         "; the next best run replaces it");
        return std::nullopt;
    }
    // No problem and no file means there is simply no ghost yet, so nothing is logged.
    if (!read.file) return std::nullopt;
    // The sample limit is worked out at kRate, so a track with another rate is refused.
    if (read.file->track.rate() != kRate) {
        world.log().line("Ghost: " + file.filename().string() + " is ignored, it is sampled " +
                         std::to_string(read.file->track.rate()) + " times a second; the next best run replaces it");
        return std::nullopt;
    }
    // The track is a member of a local, so without the move it would be copied.
    return std::move(read.file->track);
}

bool Ghost_File::save(engine::World& world, int level, const engine::PoseTrack& track, float seconds) {
    const std::filesystem::path file = path(world, level);
    if (file.empty() || track.empty()) return false;
    // The error code form reports a failure without a filesystem exception; whether the save
    // succeeded is judged by the write below.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    engine::TrackFile ghost{static_cast<std::uint32_t>(level), seconds, track};
    const std::string problem = engine::write_track_file(file, ghost);
    if (!problem.empty()) {
        world.log().line("Ghost: level " + std::to_string(level) + "'s ghost is not saved: " + problem);
        return false;
    }
    world.log().line("Ghost: level " + std::to_string(level) + "'s ghost saved, " + std::to_string(track.size()) +
                     " samples, " + std::to_string(engine::track_file_bytes(track.size())) + " bytes");
    return true;
}

}  // namespace game
