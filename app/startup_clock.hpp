#pragma once
// Seconds since the process started, and start-up milestones written to the log with them, so the
// time to the first frame can be read off and its parts seen.

#include <string_view>

namespace app {

// Since the program's static data was set up, just before main().
double seconds_since_start();
// Logs "Start-up: <what> at N.NNN s".
void mark_startup(std::string_view what);

}  // namespace app
