// The debug log: lines to a file or the terminal, and captured lines for tests.
#include "platform/engine/core/log.hpp"

#include <iostream>

namespace engine {

// Sends each line to whichever of three outputs are on: the file, the terminal and the captured
// list. One mutex covers the file state and the captured lines. written_ starts from the size
// open_file finds and grows in line(); on reaching max_bytes_, rotate() swaps files. rotate()
// takes no lock, because its callers already hold the mutex and std::mutex cannot be locked twice
// by one thread.
Log::~Log() {
    if (file_) std::fclose(file_);
}

namespace {
// Lines wait in the file's buffer at most this long.
constexpr auto kFlushEvery = std::chrono::milliseconds(250);
}  // namespace

void Log::line(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fputc('\n', file_);
        // The newline counts too: "abc" adds 4.
        written_ += text.size() + 1;
        const auto now = std::chrono::steady_clock::now();
        // Flushing by elapsed time spares a disk write for every line when many arrive together.
        if (now - last_flush_ >= kFlushEvery) {
            std::fflush(file_);
            last_flush_ = now;
        }
        // Checked after writing, so a line is never split and the file may pass the limit by part
        // of its last line.
        if (written_ >= max_bytes_) rotate();
    }
    if (terminal_) std::clog << text << '\n';
    if (capture_) captured_.emplace_back(text);
}

void Log::rotate() {
    // Closing first writes out buffered lines, so they stay with the older file.
    std::fclose(file_);
    std::filesystem::path older = path_;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(path_, older, ec);
    // When the rename fails the file starts again empty rather than growing without end.
    file_ = std::fopen(path_.c_str(), "w");
    written_ = 0;
}

void Log::flush() {
    std::lock_guard lock(mutex_);
    if (file_) std::fflush(file_);
    last_flush_ = std::chrono::steady_clock::now();
}

bool Log::open_file(const std::filesystem::path& path, std::uintmax_t max_bytes) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    path_ = path;
    max_bytes_ = max_bytes > 0 ? max_bytes : kDefaultMaxBytes;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Appending continues an existing file, so its size counts towards the limit; a file not there
    // yet gives an error and counts as 0.
    written_ = ec ? 0 : size;
    file_ = std::fopen(path.c_str(), "a");
    last_flush_ = std::chrono::steady_clock::now();
    // A file already full from an earlier run is rotated before its first new line.
    if (file_ && written_ >= max_bytes_) rotate();
    return file_ != nullptr;
}

void Log::set_capture(bool on) {
    std::lock_guard lock(mutex_);
    capture_ = on;
}

std::vector<std::string> Log::captured() const {
    std::lock_guard lock(mutex_);
    // Copied while the lock is held, so the caller's list is unaffected by later lines.
    return captured_;
}

bool Log::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : captured_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear_captured() {
    std::lock_guard lock(mutex_);
    captured_.clear();
}

Log& debug_log() {
    static Log log;
    return log;
}

}  // namespace engine
