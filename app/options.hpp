#pragma once
// The game's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/saved_state/scene_names.hpp"
#include "platform/engine/clock/wall_clock.hpp"
#include "platform/engine/render/render_quality.hpp"

namespace app {

// The ranges the numeric flags take; anything outside is refused with a message.
namespace limits {
// Frames of a run and of an input script: about 190 days at 60 frames a second.
inline constexpr long kMaxFrames = 1'000'000'000;
// The frame-time report keeps every frame it measures.
inline constexpr long kMaxBenchFrames = 1'000'000;
// Shorter frames would leave a run's game time standing still; longer ones the game cuts to 0.25 s.
inline constexpr double kMinFrameTime = 0.0001;
inline constexpr double kMaxFrameTime = 0.25;
// Game time keeps counting whole frames this far.
inline constexpr double kMaxSeconds = 1e9;
inline constexpr double kMaxAdLoadSeconds = 3600;
inline constexpr int kMaxWindowSide = 16384;
inline constexpr int kLevels = 10;
// The wall clock stays within the years the saved date-times can show, and an offset cannot carry it
// outside them.
inline constexpr double kFirstWallClock = engine::WallClock::kFirstUnixSeconds;
inline constexpr double kLastWallClock = engine::WallClock::kLastUnixSeconds;
inline constexpr double kMaxClockOffset = kLastWallClock - kFirstWallClock;
}  // namespace limits

// A bad command line (or input script, or screenshot file) exits with 2; a run that ends with progress it
// could not store with 3; a game that cannot read its own data (missing, unreadable or faulty course and car
// files) with 4, before any scene is built or, for a file that breaks while the game runs, when it ends.
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitProgressNotSaved = 3;
inline constexpr int kExitDataUnreadable = 4;

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    float frame_time = 1.0f / 60.0f;
    std::optional<std::uint64_t> seed;
    std::filesystem::path data_dir;  // empty: the default data folder
    std::string start_scene{game::scenes::kFirst};
    bool log_to_terminal = false;
    // The autopilot drives the current level (opening the level scene unless --scene says otherwise).
    bool autopilot = false;
    // How it drives: "" sets the car's inputs, "pad" works a game controller, "keys" the arrow keys
    // alone (the keyboard driver).
    std::string autopilot_mode;
    // With the autopilot: its finish is written as the level's ghost, a best run or not.
    bool record_ghost = false;
    // Play this level: it becomes the current level ("LVL_NO") and the level scene opens unless
    // --scene says otherwise. Any level may be chosen, as on the menu's level buttons.
    std::optional<int> level;
    // Reload the course, car and shop files when they change on disk (content/library/data_watch.hpp).
    bool watch = false;
    bool show_help = false;
    bool show_version = false;
    // Options the window adds (screenshots, frame-time report, size) are kept for it.
    std::optional<std::filesystem::path> screenshot;
    // Scripted touches, keys and screenshots (see input_script.hpp).
    std::optional<std::filesystem::path> input_script;
    std::optional<long> bench_frames;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // The picture quality for this run, over the saved setting.
    std::optional<engine::Quality> quality;
    // The simulated ad network and the device (also set by environment variables; flags win).
    std::optional<std::string> ad_fill;  // always, never or a share between 0 and 1
    std::optional<double> ad_load_seconds;
    bool offline = false;
    // The wall clock: stopped at a Unix time, and shifted by seconds.
    std::optional<double> wall_clock;
    std::optional<double> clock_offset;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

// Reads argv; an unknown flag or a bad value gives an error message. `now_unix` is the wall clock's reading
// before any flag moves it, for checking where --clock-offset takes it.
ParseResult parse_options(const std::vector<std::string>& args, double now_unix);
std::string usage();

}  // namespace app
