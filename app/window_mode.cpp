// Playing in a window when the build has window support and there is a display.
#include "app/window_mode.hpp"

#include "app/window_run.hpp"

#if GAME_HAS_WINDOW
#include "platform/drivers/sdl/display.hpp"
#endif

namespace app {

bool window_available() {
#if GAME_HAS_WINDOW
    return drivers::sdl::display_available();
#else
    return false;
#endif
}

long run_window(GameSession& session, const Options& options) {
    return play_in_window(session, options);
}

}  // namespace app
