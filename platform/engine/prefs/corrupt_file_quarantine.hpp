#pragma once
// Moves a damaged preference database (and its log and lock files) aside so a fresh one can start in its place.

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

struct QuarantineResult {
    bool moved = false;              // set aside: moved, or copied by copy_aside_damaged_file
    std::filesystem::path moved_to;  // the main file's new name (or its copy's)
    std::string error;               // why it could not be moved
};

// Renames <name> to <name>.corrupt-YYYYMMDD-HHMMSS (local time of `now`), and <name>-wal / <name>-shm to the
// same new name plus -wal / -shm, so the moved set still opens together for a look at what went wrong.
QuarantineResult move_aside_corrupt_file(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

// Copies <name> and <name>-wal to the same names move_aside_corrupt_file would give them and leaves the
// originals in place, for a file that is mended where it lies.
QuarantineResult copy_aside_damaged_file(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace engine
