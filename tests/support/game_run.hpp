#pragma once
// Runs the game binary from a test, as a player's shell would, and holds it to the same rule as a
// test world: an error the run logs fails the test unless the test expects it.

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/prefs/preference_database.hpp"

namespace testing_support {

struct GameRun {
    // As the shell reports it; `exit_code` is -1 when the game did not exit by itself.
    int status = -1;
    int exit_code = -1;
    // What it wrote to stdout and stderr together.
    std::string output;
};

// Runs `command` (the binary and its flags, with any environment before it) and waits for it. The
// lines "Error in ..." the run adds to game.log in its data folder (the one given with
// --data-dir) go through the watch on worlds' errors (support/error_watch.hpp).
GameRun run_game_command(const std::string& command);

// A run of the game binary a test talks to while it runs (to change its data files, say): its output and
// errors read line by line as they come. wait() ends it like run_game_command's run, its logged errors
// going through the same watch; a run still going when the object goes is stopped (SIGTERM, the game's
// stop request) and waited for.
class GameProcess {
public:
    explicit GameProcess(const std::string& command);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads lines until one contains `text`; false when the output ends first.
    bool wait_for(std::string_view text);
    // Everything read so far.
    const std::string& output() const { return output_; }
    // Reads the rest and waits for the game to exit.
    GameRun wait();
    // Asks the game to stop (SIGTERM, which it takes as the player's quit), then waits.
    GameRun stop();

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::string output_;
    std::filesystem::path log_;
    std::uintmax_t log_start_ = 0;
};

// What a run of `binary` with `flags` left in the saved game of a fresh data folder (made for it and
// removed after), key by key; no value when the run failed or the store could not be read, with
// `why` saying which.
struct SavedGame {
    GameRun run;
    std::optional<std::map<std::string, engine::PreferenceValue>> keys;
    std::string why;
};
SavedGame saved_game_after(const std::string& binary, const std::string& flags);

}  // namespace testing_support
