#pragma once
// Playing in a window. Builds without window support report that no window is available.

#include "app/game_session.hpp"

namespace app {

// A window can be opened: the build has window support and a display is there.
bool window_available();
// Plays until the window closes or the game quits; returns the number of frames.
long run_window(GameSession& session, const Options& options);

}  // namespace app
