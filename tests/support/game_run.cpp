// Running the game binary: its output, its exit, and the errors it logged in its data folder.
#include "support/game_run.hpp"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Puts the errors a run added to its log, from `before` on, through the watch on worlds' errors.
void report_logged_errors(const fs::path& log, std::uintmax_t before) {
    if (log.empty()) return;
    std::ifstream in(log);
    // A log that was started again (rotated) since is read whole.
    if (size_of(log) >= before) in.seekg(static_cast<std::streamoff>(before));
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("Error in ")) report_world_error(line);
}

void read_all(FILE* from, std::string& into) {
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), from)) into.append(buf.data(), n);
}

}  // namespace

GameRun run_game_command(const std::string& command) {
    const fs::path log = log_of(command);
    // A data folder used by an earlier run keeps that run's lines; only this run's are read.
    const std::uintmax_t before = log.empty() ? 0 : size_of(log);
    GameRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    read_all(p, r.output);
    r.status = pclose(p);
    r.exit_code = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
    report_logged_errors(log, before);
    return r;
}

GameProcess::GameProcess(const std::string& command) : log_(log_of(command)) {
    log_start_ = log_.empty() ? 0 : size_of(log_);
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipe_ends[1], STDOUT_FILENO);
        dup2(pipe_ends[1], STDERR_FILENO);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        // The environment before the binary, as run_game_command takes it; env and exec keep the game's pid.
        const std::string line = "exec env " + command;
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    if (pid_ < 0) {
        close(pipe_ends[0]);
        return;
    }
    out_ = fdopen(pipe_ends[0], "r");
}

GameProcess::~GameProcess() {
    if (pid_ > 0) stop();
}

GameRun GameProcess::stop() {
    if (pid_ > 0) kill(pid_, SIGTERM);
    return wait();
}

bool GameProcess::wait_for(std::string_view text) {
    if (!out_) return false;
    char* line = nullptr;
    std::size_t size = 0;
    bool found = false;
    while (!found && getline(&line, &size, out_) >= 0) {
        output_ += line;
        found = std::string_view(line).find(text) != std::string_view::npos;
    }
    free(line);
    return found;
}

GameRun GameProcess::wait() {
    GameRun r;
    if (out_) {
        read_all(out_, output_);
        std::fclose(out_);
        out_ = nullptr;
    }
    r.output = output_;
    if (pid_ > 0) {
        waitpid(pid_, &r.status, 0);
        pid_ = -1;
        r.exit_code = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
        report_logged_errors(log_, log_start_);
    }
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
