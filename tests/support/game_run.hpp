#pragma once
// Runs the game binary from a test, as a player's shell would, and holds it to the same rule as a
// test world: an error the run logs fails the test unless the test expects it.

#include <map>
#include <optional>
#include <string>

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
