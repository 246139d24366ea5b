// Short names for database files in deep folders.
#include "platform/engine/prefs/sqlite_file_name.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

constexpr const char* kVfsName = "drift-garage-as-given";

// The name as it is: a "/proc/self/fd/N/..." name must not be turned back into the long real path.
int full_pathname_as_given(sqlite3_vfs*, const char* name, int size, char* out) {
    const std::size_t length = std::strlen(name);
    if (name[0] != '/' || length + 1 > static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

// SQLite's own file layer for this system, with names taken as given. Registered once, never the default.
const char* as_given_vfs() {
    static sqlite3_vfs vfs{};
    static bool ready = false;
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_initialize();
        const sqlite3_vfs* unix_vfs = sqlite3_vfs_find("unix");
        if (!unix_vfs) return;
        vfs = *unix_vfs;
        vfs.pNext = nullptr;
        vfs.zName = kVfsName;
        vfs.xFullPathname = full_pathname_as_given;
        ready = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    });
    return ready ? kVfsName : nullptr;
}

}  // namespace

SqliteFileName::SqliteFileName(const std::filesystem::path& file) : name_(file.string()) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec || absolute.string().size() <= kLongestPlainName) return;
    const std::string too_long = "the path is " + std::to_string(absolute.string().size()) +
                                 " bytes long, more than the " + std::to_string(kLongestPlainName) +
                                 " the save file's library takes";
    const char* vfs = as_given_vfs();
    if (!vfs) {
        problem_ = too_long;
        return;
    }
    folder_fd_ = ::open(absolute.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd_ < 0) {
        problem_ = too_long + " (its folder cannot be opened: " + std::strerror(errno) + ")";
        return;
    }
    const std::string shortened = "/proc/self/fd/" + std::to_string(folder_fd_) + "/" + absolute.filename().string();
    // Without /proc the descriptor cannot be named.
    const std::string folder_name = "/proc/self/fd/" + std::to_string(folder_fd_) + "/.";
    if (::access(folder_name.c_str(), F_OK) != 0) {
        problem_ = too_long + " (no /proc to reach its folder through)";
        ::close(folder_fd_);
        folder_fd_ = -1;
        return;
    }
    name_ = shortened;
    vfs_ = vfs;
}

SqliteFileName::~SqliteFileName() {
    if (folder_fd_ >= 0) ::close(folder_fd_);
}

}  // namespace engine
