// The game's entry point: reads the command line, then plays in a window or runs headless.

#include <unistd.h>

#include <chrono>
#include <iostream>

#include "app/frame_loop.hpp"
#include "app/game_session.hpp"
#include "app/save_notice.hpp"
#include "app/startup_clock.hpp"
#include "app/stop_request.hpp"
#include "app/window_mode.hpp"
#include "content/autopilot/autopilot_install.hpp"
#include "content/library/game_data.hpp"
#include "platform/engine/core/app_info.hpp"
#include "game/level/Ghost_File.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/engine/scene/scene_manager.hpp"

namespace {

// Why a picture could not be written to `file`, or empty when it can be. Missing folders are made when the
// picture is written, so the nearest one that is there must take new entries.
std::string screenshot_problem(const std::filesystem::path& file) {
    // The calls that take this code answer false on an error instead of throwing, so a bad path
    // ends in one of the messages below.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return "it is a folder";
    // Overwriting needs write permission on the file itself, so its folder is not looked at.
    if (std::filesystem::exists(file, ec)) return access(file.c_str(), W_OK) == 0 ? "" : "the file is not writable";
    // The path is made absolute first, because a bare "a.png" has no parent to test. For
    // /tmp/new/deep/a.png with only /tmp present, the loop climbs from /tmp/new/deep through
    // /tmp/new to /tmp. It stops at the root at the latest.
    auto folder = std::filesystem::absolute(file, ec).parent_path();
    while (!std::filesystem::exists(folder, ec) && folder.has_relative_path()) folder = folder.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) return folder.string() + " is not a folder";
    if (access(folder.c_str(), W_OK) != 0) return "the folder " + folder.string() + " is not writable";
    return {};
}

double unix_now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    app::install_stop_handlers();
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parse_options(args, unix_now());
    if (!parsed.error.empty()) {
        std::cerr << "drift_garage: " << parsed.error << "\n\n" << app::usage();
        return app::kExitBadCommandLine;
    }
    app::Options options = parsed.options;
    if (options.show_help) {
        std::cout << app::usage();
        return 0;
    }
    if (options.show_version) {
        std::cout << engine::app_info::kProductName << " " << engine::app_info::kVersion << "\n";
        return 0;
    }
    if (!options.headless && !app::window_available()) {
        std::cerr << "No display to open a window on; running headless for 10 seconds instead.\n";
        options.headless = true;
        if (!options.frames && !options.seconds) options.seconds = 10.0;
    }

    std::optional<app::InputScript> script;
    if (options.input_script) {
        std::string why;
        script = app::InputScript::load(*options.input_script, why);
        if (!script) {
            std::cerr << "drift_garage: " << why << "\n";
            return app::kExitBadCommandLine;
        }
    }
    std::vector<std::filesystem::path> shots = script ? script->all_shots() : std::vector<std::filesystem::path>{};
    if (options.screenshot) shots.push_back(*options.screenshot);
    for (const auto& shot : shots) {
        if (std::string why = screenshot_problem(shot); !why.empty()) {
            std::cerr << "drift_garage: cannot write the screenshot " << shot.string() << ": " << why << "\n";
            return app::kExitBadCommandLine;
        }
    }
    if (options.headless && !shots.empty())
        std::cerr << "drift_garage: a headless run draws nothing, so it writes no screenshots\n";
    // Every course and car file is read now, before any scene is built: a game without its data says so.
    if (std::string why = content::check_game_data(); !why.empty()) {
        std::cerr << "drift_garage: cannot read the game's data: " << why << "\n";
        return app::kExitDataUnreadable;
    }

    // A headless run draws nothing: its pictures are painted only if something asks for them.
    engine::Texture::set_painted_on_demand(options.headless);
    app::GameSession session(options);
    if (script) session.set_script(std::move(*script));
    game::AutopilotDriver* autopilot = nullptr;
    if (options.autopilot) {
        autopilot = &content::install_autopilot(session.world(), options.autopilot_mode);
        autopilot->quit_when_done = options.headless;
        session.world().service<game::Ghost_File::Options>().every_finish = options.record_ghost;
    }
    if (!session.world().scenes().has_scene(options.start_scene)) {
        std::cerr << "drift_garage: there is no scene called \"" << options.start_scene << "\"\n";
        return app::kExitBadCommandLine;
    }
    session.world().scenes().switch_now(options.start_scene);
    app::mark_startup("first scene built");

    long frames = options.headless ? app::run_headless(session, options) : app::run_window(session, options);
    session.print_report(frames);
    if (autopilot) std::cout << autopilot->report() << "\n";
    int code = 0;
    if (std::string why = session.unsaved_progress(); !why.empty()) {
        std::cerr << app::SaveNotice::kPrefix << why << "\n";
        code = app::kExitProgressNotSaved;
    }
    // A data file that broke while the game ran (changed or removed since the start).
    if (const auto* faults = session.world().find_service<content::DataFaults>(); faults && faults->any()) {
        std::cerr << "drift_garage: cannot read the game's data: " << faults->faults().front() << "\n";
        code = app::kExitDataUnreadable;
    }
    return code;
}
