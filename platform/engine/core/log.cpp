// The debug log: lines to a file or the terminal, and captured lines for tests.
#include "platform/engine/core/log.hpp"

#include <iostream>

namespace engine {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::line(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (terminal_) std::clog << text << '\n';
    if (capture_) captured_.emplace_back(text);
}

bool Log::open_file(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

void Log::set_capture(bool on) {
    std::lock_guard lock(mutex_);
    capture_ = on;
}

std::vector<std::string> Log::captured() const {
    std::lock_guard lock(mutex_);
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
