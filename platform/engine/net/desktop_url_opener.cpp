// Starting xdg-open for an address.
#include "platform/engine/net/desktop_url_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <string_view>
#include <thread>

// Checks an address, percent-encodes it and spawns xdg-open with this process's environment,
// leaving a detached thread to wait for the child. A true result means the process was spawned,
// not that a page appeared.
extern char** environ;

namespace engine {

std::string DesktopUrlOpener::encode(const std::string& url) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // '%' counts as plain, so escapes already in the address are not encoded twice.
        const bool plain = u > 0x20 && u < 0x7f && std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
        if (plain) {
            out += c;
        } else {
            // High half first: a space (0x20) becomes %20, and a multi-byte UTF-8 character gets
            // one escape per byte.
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

bool DesktopUrlOpener::open(const std::string& url) {
    if (!is_openable_url(url)) return false;
    std::string program = "xdg-open";
    std::string address = encode(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // The opener returns quickly; wait for it off the game thread so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
