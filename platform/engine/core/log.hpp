#pragma once
// The debug log: plain text lines, to a log file and optionally the terminal; tests capture it.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Appends one line. Safe to call from the background loader and the interface thread.
    void line(std::string_view text);

    // Opens (appends to) a log file; lines go there from now on.
    bool open_file(const std::filesystem::path& path);
    void set_terminal(bool on) { terminal_ = on; }
    // Keeps every line in memory, for tests.
    void set_capture(bool on);
    std::vector<std::string> captured() const;
    bool contains(std::string_view fragment) const;
    void clear_captured();

private:
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool terminal_ = false;
    bool capture_ = false;
    std::vector<std::string> captured_;
};

// The process-wide log the game writes to.
Log& debug_log();

}  // namespace engine
