#pragma once
// Playing in a window: the frame loop that reads input, routes pointers to the interface,
// runs the world, draws it and presents it, with screenshots and the frame-time report.

#include "app/game_session.hpp"

namespace app {

// Returns the number of frames run; falls back to a headless run when no window opens.
long play_in_window(GameSession& session, const Options& options);

}  // namespace app
