#pragma once
// Playing in a window: opens the window, renderer and sound, and drives the frame loop with the
// window's front end (SDL's events in, the picture out, screenshots, picture quality, the frame-time
// report).

#include "app/game_session.hpp"

namespace app {

// Returns the number of frames run; falls back to a headless run when no window opens.
long play_in_window(GameSession& session, const Options& options);

}  // namespace app
