#pragma once
// A display for tests that draw in a real window: the one in DISPLAY if there is one, otherwise
// a private Xvfb server started for the test (on a free display number it picks itself) and
// stopped, by its process id, when the test ends. Drawing uses Mesa's software renderer.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

class TestDisplay {
public:
    TestDisplay() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display_ = d;
            return;
        }
        std::string xvfb = find_xvfb();
        if (xvfb.empty()) {
            reason_ = "Xvfb is not installed (package xvfb), so no window can be drawn";
            return;
        }
        start(xvfb);
    }
    ~TestDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            unsetenv("DISPLAY");
        }
    }
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool available() const { return !display_.empty(); }
    const std::string& reason() const { return reason_; }
    const std::string& display() const { return display_; }

private:
    static std::string find_xvfb() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::filesystem::path p = std::filesystem::path(dir.empty() ? "." : dir) / "Xvfb";
            if (access(p.c_str(), X_OK) == 0) return p.string();
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return {};
    }

    void start(const std::string& xvfb) {
        int fds[2];
        if (pipe(fds) != 0) {
            reason_ = "cannot make a pipe for Xvfb";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp",
                  "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number it chose once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 15000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            reason_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string reason_;
};

}  // namespace testing_support
