#include "app/window_mode.hpp"

namespace app {

// Window support arrives with the display drivers; until then every run is headless.
bool window_available() { return false; }

long run_window(GameSession& session, const Options& options) { return session.run_headless(options); }

}  // namespace app
