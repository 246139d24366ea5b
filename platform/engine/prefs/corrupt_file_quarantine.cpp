// Moving a damaged preference database aside.
#include "platform/engine/prefs/corrupt_file_quarantine.hpp"

#include <ctime>

namespace engine {

namespace {

std::string timestamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path with_suffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

bool name_taken(const std::filesystem::path& base) {
    std::error_code ec;
    return std::filesystem::exists(base, ec) || std::filesystem::exists(with_suffix(base, "-wal"), ec) ||
           std::filesystem::exists(with_suffix(base, "-shm"), ec);
}

// <name>.corrupt-YYYYMMDD-HHMMSS, with a number added when that is taken: two damaged files within one second
// must not overwrite each other's evidence.
std::filesystem::path free_name(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    auto target = with_suffix(file, (".corrupt-" + timestamp(now)).c_str());
    for (int n = 2; name_taken(target); ++n)
        target = with_suffix(file, (".corrupt-" + timestamp(now) + "-" + std::to_string(n)).c_str());
    return target;
}

}  // namespace

QuarantineResult copy_aside_damaged_file(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    QuarantineResult result;
    const auto target = free_name(file, now);
    std::error_code ec;
    // The log holds commits not yet in the main file; the lock file is rebuilt from the two and is not copied.
    for (const char* companion : {"-wal", ""}) {
        const auto from = with_suffix(file, companion);
        if (*companion && !std::filesystem::exists(from, ec)) continue;
        if (!std::filesystem::copy_file(from, with_suffix(target, companion), ec)) {
            result.error = "could not copy " + from.string() + ": " + ec.message();
            std::filesystem::remove(with_suffix(target, "-wal"), ec);
            std::filesystem::remove(target, ec);
            return result;
        }
    }
    result.moved = true;
    result.moved_to = target;
    return result;
}

QuarantineResult move_aside_corrupt_file(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    QuarantineResult result;
    const auto target = free_name(file, now);

    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        result.error = ec.message();
        return result;
    }
    result.moved = true;
    result.moved_to = target;

    for (const char* companion : {"-wal", "-shm"}) {
        const auto from = with_suffix(file, companion);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, with_suffix(target, companion), ec);
        // An old log left beside the fresh file would be replayed into it, so it must go one way or another.
        if (ec && !std::filesystem::remove(from, ec)) {
            result.error = "could not move " + from.string() + ": " + ec.message();
        }
    }
    return result;
}

}  // namespace engine
