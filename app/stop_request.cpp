// The stop flag the signal handlers set and the frame loop reads.
#include "app/stop_request.hpp"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t g_stop_requested = 0;

extern "C" void request_stop(int) {
    g_stop_requested = 1;
}

}  // namespace

void install_stop_handlers() {
    struct sigaction action {};
    action.sa_handler = request_stop;
    sigemptyset(&action.sa_mask);
    // The handler goes after the first request: a game stuck in its quit still ends on the second.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stop_requested() {
    return g_stop_requested != 0;
}

}  // namespace app
