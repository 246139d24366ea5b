// Polling the watched files' modification times and reloading the changed ones.
#include "platform/engine/watch/file_watch.hpp"

#include <exception>
#include <system_error>

#include "platform/engine/core/log.hpp"

namespace engine {

FileWatch::Stamp FileWatch::stamp_of(const std::filesystem::path& file) {
    std::error_code ec;
    Stamp s;
    s.time = std::filesystem::last_write_time(file, ec);
    if (ec) return {};
    s.size = std::filesystem::file_size(file, ec);
    if (ec) return {};
    s.exists = true;
    return s;
}

void FileWatch::watch(std::filesystem::path file, Reload reload) {
    File f{std::move(file), std::move(reload), {}};
    // What is there now is what the game already has: only a later edit reloads.
    f.seen = stamp_of(f.path);
    files_.push_back(std::move(f));
}

void FileWatch::report(const std::filesystem::path& file, const std::string& what) const {
    if (on_error_)
        on_error_(file, what);
    else
        debug_log().line("File watch: " + file.string() + ": " + what);
}

int FileWatch::step(double seconds) {
    since_poll_ += seconds;
    if (since_poll_ < kPollSeconds) return 0;
    since_poll_ = 0;
    return poll();
}

int FileWatch::poll() {
    int reloaded = 0;
    // By index: a callback may register another file.
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const Stamp now = stamp_of(files_[i].path);
        if (now == files_[i].seen) continue;
        files_[i].seen = now;
        const std::filesystem::path path = files_[i].path;
        if (!now.exists) {
            report(path, "the file is gone; the game keeps what it read last");
            continue;
        }
        ++reloads_;
        // The callback is copied: registering another file may move the list.
        const Reload reload = files_[i].reload;
        try {
            reload(path);
            ++reloaded;
        } catch (const std::exception& e) {
            report(path, e.what());
        } catch (...) {
            report(path, "unknown error");
        }
    }
    return reloaded;
}

}  // namespace engine
