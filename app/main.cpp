// The game's entry point: reads the command line, then plays in a window or runs headless.

#include <iostream>

#include "app/game_session.hpp"
#include "app/window_mode.hpp"
#include "platform/engine/scene/scene_manager.hpp"

int main(int argc, char** argv) {
    app::install_stop_handlers();
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parse_options(args);
    if (!parsed.error.empty()) {
        std::cerr << "drift_garage: " << parsed.error << "\n\n" << app::usage();
        return 2;
    }
    app::Options options = parsed.options;
    if (options.show_help) {
        std::cout << app::usage();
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
            return 2;
        }
    }

    app::GameSession session(options);
    if (script) session.set_script(std::move(*script));
    if (!session.world().scenes().has_scene(options.start_scene)) {
        std::cerr << "drift_garage: there is no scene called \"" << options.start_scene << "\"\n";
        return 2;
    }
    session.world().scenes().switch_now(options.start_scene);

    long frames = options.headless ? session.run_headless(options) : app::run_window(session, options);
    session.print_report(frames);
    return 0;
}
