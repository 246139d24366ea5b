#pragma once
// The name a database file is given to SQLite. SQLite keeps file names within 512 bytes (and turns every
// folder of a name into its real path first), so a save file in a deeper folder could never open. Such a
// file is reached through an open descriptor of its folder instead, "/proc/self/fd/N/preferences.db",
// through a file layer that takes the name as given. The log and lock files SQLite makes beside the file
// get the same short names, in the same real folder, so every copy of the game finds the same files.

#include <filesystem>
#include <string>

namespace engine {

class SqliteFileName {
public:
    // Names longer than this (with room for "-journal") go through the folder's descriptor.
    static constexpr std::size_t kLongestPlainName = 500;

    explicit SqliteFileName(const std::filesystem::path& file);
    ~SqliteFileName();
    SqliteFileName(const SqliteFileName&) = delete;
    SqliteFileName& operator=(const SqliteFileName&) = delete;

    // The name to open; the folder's descriptor stays open as long as this object, which must outlive the
    // connection.
    const std::string& name() const { return name_; }
    // The file layer to open it with; null for SQLite's default one.
    const char* vfs() const { return vfs_; }
    // Why a long name could not be shortened (the folder cannot be opened); name() is then the plain path,
    // which SQLite refuses, so the caller reports this instead of SQLite's "no such file".
    const std::string& problem() const { return problem_; }

private:
    std::string name_;
    const char* vfs_ = nullptr;
    std::string problem_;
    int folder_fd_ = -1;
};

}  // namespace engine
