#pragma once
// Ctrl+C (SIGINT) and terminate requests (SIGTERM): each ends the game like a quit, after the frame it
// comes in (every component hears the quit, the exit time is stored and the saved game written for good),
// in a window and headless alike. A second request while that is under way ends the process at once.

namespace app {

// Called first thing, so a request that comes while the game starts is not lost.
void install_stop_handlers();
// A request has come.
bool stop_requested();

}  // namespace app
