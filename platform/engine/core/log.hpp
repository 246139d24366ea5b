#pragma once
// The debug log: plain text lines, to a log file and optionally the terminal; tests capture it.

#include <chrono>
#include <cstdint>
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

    // Opens (appends to) a log file; lines go there from now on. Once the file passes `max_bytes` it
    // is renamed to "<name>.1" (replacing the older one) and a fresh file begins, so a game that logs
    // every frame keeps at most two files of about that size. Lines reach the disk at least every
    // quarter of a second, and at once on `flush`, on a new file and when the log closes.
    bool open_file(const std::filesystem::path& path, std::uintmax_t max_bytes = kDefaultMaxBytes);
    void flush();
    static constexpr std::uintmax_t kDefaultMaxBytes = 8u << 20;
    void set_terminal(bool on) { terminal_ = on; }
    // Keeps every line in memory, for tests.
    void set_capture(bool on);
    std::vector<std::string> captured() const;
    bool contains(std::string_view fragment) const;
    void clear_captured();

private:
    mutable std::mutex mutex_;
    void rotate();

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::uintmax_t max_bytes_ = kDefaultMaxBytes, written_ = 0;
    std::chrono::steady_clock::time_point last_flush_{};
    bool terminal_ = false;
    bool capture_ = false;
    std::vector<std::string> captured_;
};

// The process-wide log the game writes to.
Log& debug_log();

}  // namespace engine
