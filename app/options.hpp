#pragma once
// The game's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    float frame_time = 1.0f / 60.0f;
    std::optional<std::uint64_t> seed;
    std::filesystem::path data_dir;  // empty: the default data folder
    std::string start_scene = "Splash";
    bool log_to_terminal = false;
    bool show_help = false;
    // Options the window adds (screenshots, frame-time report, size) are kept for it.
    std::optional<std::filesystem::path> screenshot;
    // Scripted touches, keys and screenshots (see input_script.hpp).
    std::optional<std::filesystem::path> input_script;
    std::optional<long> bench_frames;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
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

// Reads argv; an unknown flag or a bad value gives an error message.
ParseResult parse_options(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
