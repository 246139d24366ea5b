#pragma once
// Watches files for edits while the game runs, so a designer sees a changed data file without
// restarting: each file is registered with the callback that reloads it, and stepping the watch
// looks at the files' modification times (and sizes) about once a second, calling the callback of
// each file changed since the last look. No thread and no system watch service: one stat per file
// per second costs nothing next to a frame.
//
// A callback that cannot take the new file throws; the watch hands the error, with the file's path,
// to its error handler and goes on (the game keeps whatever it had before). A file that goes missing
// is reported once and reloaded when it is back, as an editor that writes a new copy and renames it
// makes it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileWatch {
public:
    // How often the files are looked at, in seconds of the time given to step().
    static constexpr double kPollSeconds = 1.0;

    using Reload = std::function<void(const std::filesystem::path& file)>;
    using ErrorHandler = std::function<void(const std::filesystem::path& file, const std::string& what)>;

    // Watches `file` (it need not exist yet): `reload` runs when it changes.
    void watch(std::filesystem::path file, Reload reload);
    // Hears each reload's error (the file and what its callback threw) and each file gone missing; without
    // one, they go to the debug log.
    void set_error_handler(ErrorHandler handler) { on_error_ = std::move(handler); }

    // Advances the watch by `seconds` (the real time of the frame that ran); once kPollSeconds have
    // passed since the last look, looks again. Returns how many files were reloaded.
    int step(double seconds);
    // Looks at every file now; returns how many were reloaded.
    int poll();

    std::size_t size() const { return files_.size(); }
    // Every reload so far, failed ones included.
    long reloads() const { return reloads_; }

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct File {
        std::filesystem::path path;
        Reload reload;
        Stamp seen;
    };
    static Stamp stamp_of(const std::filesystem::path& file);
    void report(const std::filesystem::path& file, const std::string& what) const;

    std::vector<File> files_;
    ErrorHandler on_error_;
    double since_poll_ = 0;
    long reloads_ = 0;
};

}  // namespace engine
