// The start-up clock.
#include "app/startup_clock.hpp"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/engine/core/log.hpp"

namespace app {

namespace {
// Set during static initialisation, so times are read only after that. The steady clock keeps them
// unaffected by changes to the system time.
const std::chrono::steady_clock::time_point g_process_start = std::chrono::steady_clock::now();
}

double seconds_since_start() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_process_start).count();
}

void mark_startup(std::string_view what) {
    // snprintf cuts the text to fit the buffer.
    char at[32];
    std::snprintf(at, sizeof at, " at %.3f s", seconds_since_start());
    engine::debug_log().line("Start-up: " + std::string(what) + at);
}

}  // namespace app
