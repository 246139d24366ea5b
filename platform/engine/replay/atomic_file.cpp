// Writing a file whole or not at all, with POSIX calls (fsync and rename).
#include "platform/engine/replay/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string failure(const char* step, const std::filesystem::path& path) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all of `bytes`, through interrupted and partial writes.
bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string write_file_atomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot create", temporary);
    if (!write_all(fd, bytes)) {
        std::string why = failure("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return why;
    }
    // The bytes are on the disk before the name points at them: a crash after the rename never finds
    // the new name on a file that is still empty.
    if (::fsync(fd) != 0) {
        std::string why = failure("cannot flush", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return why;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string why = failure("cannot rename over", file);
        ::unlink(temporary.c_str());
        return why;
    }
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    // The new name lasts through a power cut once the folder is flushed; a folder that cannot be
    // opened or flushed leaves it to the system, which has already made the rename visible.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace engine
