// Running the game binary: its output, its exit, and the errors it logged in its data folder.
#include "support/game_run.hpp"

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/error_watch.hpp"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

// The game's log in the data folder the command names, or empty when it names none.
fs::path log_of(const std::string& command) {
    const std::string flag = "--data-dir ";
    const std::size_t at = command.find(flag);
    if (at == std::string::npos) return {};
    const std::size_t from = at + flag.size();
    const std::size_t end = command.find(' ', from);
    return fs::path(command.substr(from, end == std::string::npos ? std::string::npos : end - from)) / "game.log";
}

std::uintmax_t size_of(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

}  // namespace

GameRun run_game_command(const std::string& command) {
    const fs::path log = log_of(command);
    // A data folder used by an earlier run keeps that run's lines; only this run's are read.
    const std::uintmax_t before = log.empty() ? 0 : size_of(log);
    GameRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    r.status = pclose(p);
    r.exit_code = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
    if (log.empty()) return r;
    std::ifstream in(log);
    // A log that was started again (rotated) since is read whole.
    if (size_of(log) >= before) in.seekg(static_cast<std::streamoff>(before));
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("Error in ")) report_world_error(line);
    return r;
}

SavedGame saved_game_after(const std::string& binary, const std::string& flags) {
    SavedGame out;
    char tmpl[] = "/tmp/drift-garage-saved-game-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) {
        out.why = "no data folder could be made";
        return out;
    }
    const fs::path dir = made;
    out.run = run_game_command(binary + " " + flags + " --data-dir " + dir.string() + " 2>&1");
    if (out.run.exit_code != 0) {
        out.why = "the run failed: " + out.run.output;
    } else if (auto rows = engine::PreferenceDatabase::read_only_snapshot(dir / "preferences.db", out.why)) {
        out.keys.emplace();
        for (auto& row : *rows) out.keys->emplace(row.key, row.value);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return out;
}

}  // namespace testing_support
