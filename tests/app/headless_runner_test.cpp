// The game binary run headless: its report, bad flags, and the saved game it leaves behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_run.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace {

// Each test starts the game as a separate process, then judges it from outside by its exit code,
// its printed text and the files left in its data folder. The fixture gives each test a folder of
// its own, and runs that pass the same folder share one saved game. Most runs go through one
// helper that waits for the end and returns code and output together; the terminate test forks by
// hand because it must signal a game that is still running. Exit code 0 stands for a normal end, 2
// for a refused request and 3 for a run that could not save.
struct RunResult {
    int exit_code = -1;
    std::string output;
};

// Nothing here quotes the arguments, they are only joined into one command string, so a path
// passed in must not contain spaces.
RunResult run_game(const std::string& args) {
    testing_support::GameRun run = testing_support::run_game_command(std::string(GAME_BINARY) + " " + args);
    return {run.exit_code, run.output};
}

class HeadlessRunner : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the template has to be a writable array and
        // not a pointer to a literal. The folder already exists when it returns, under a name no
        // other test has.
        char tmpl[] = "/tmp/drift-garage-run-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    // Runs after a failed ASSERT too, since that only leaves the test body, so scripts, pipes and
    // saved games are removed either way.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string data_flag() const { return "--data-dir " + dir.string(); }
    std::filesystem::path dir;
};

TEST_F(HeadlessRunner, OpensInTheMenuAndReportsWhereItEnded) {
    RunResult r = run_game("--headless --frames 30 --seed 1 " + data_flag());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Ended in scene \"Splash\" after 30 frames"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Last error"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.db"));
    EXPECT_TRUE(std::filesystem::exists(dir / "game.log"));
}

TEST_F(HeadlessRunner, LoadingScreenLeadsToTheLevelOnTheFixedClock) {
    // Five seconds have to cover the whole loading screen; if it took longer, the run would end in
    // "Loading" and the scene check would fail.
    RunResult r = run_game("--headless --scene Loading --seconds 5 " + data_flag());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Ended in scene \"PlayArea_Final\""), std::string::npos) << r.output;
}

TEST_F(HeadlessRunner, TheAutopilotDrivesTheCurrentLevelAndTheRunEndsOnceTheLevelHasPaid) {
    // A first start in the menu writes the first-run values: 500 coins, level 1 open.
    ASSERT_EQ(run_game("--headless --frames 30 " + data_flag()).exit_code, 0);
    // No frame or time limit is given, so this returns only if the run ends by itself. It uses the
    // folder of the menu run above, which is where the 500 coins come from.
    RunResult r = run_game("--headless --autopilot --seed 1 " + data_flag());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Ended in scene \"PlayArea_Final\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Autopilot: level 1 complete in "), std::string::npos) << r.output;
    int paid = 0, before = 0, after = 0, done_before = 0, done_after = 0;
    const auto at = r.output.find("; paid ");
    ASSERT_NE(at, std::string::npos) << r.output;
    // sscanf starts at "; paid " and returns how many numbers it filled, so any change in the
    // wording of the report stops it early and gives fewer than 5.
    ASSERT_EQ(
        std::sscanf(r.output.c_str() + at, "; paid %d coins for the level, purse %d to %d, levels completed %d to %d",
                    &paid, &before, &after, &done_before, &done_after),
        5)
        << r.output;
    EXPECT_EQ(before, 500);
    EXPECT_GT(paid, 0) << "the level pays for the time left";
    // A lower bound, because the purse may grow by more than the level's pay: with 200 paid,
    // anything from 700 up passes.
    EXPECT_GE(after, before + paid);
    EXPECT_EQ(done_before, 1);
    EXPECT_EQ(done_after, 2);
    // What it printed is what the saved game holds.
    engine::PreferenceStore saved(dir / "preferences.db");
    EXPECT_EQ(saved.get_int("CURRENT_GOLD"), after);
    EXPECT_EQ(saved.get_int("LVL_COMPLETED"), 2);
}

TEST_F(HeadlessRunner, TheAutopilotOnAPadDrivesTheLevelThroughTheControllerPath) {
    // No menu run comes first here, so the level must also be drivable from an empty data folder.
    RunResult r = run_game("--headless --autopilot pad --seed 1 " + data_flag());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Autopilot: level 1 complete in "), std::string::npos) << r.output;
}

TEST_F(HeadlessRunner, TheAutopilotOnTheKeysDrivesTheLevelToItsEnd) {
    RunResult r = run_game("--headless --autopilot keys --seed 1 " + data_flag());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Autopilot: level 1 complete in "), std::string::npos) << r.output;
}

TEST_F(HeadlessRunner, ALevelChosenOnTheCommandLineIsTheOneTheAutopilotDrives) {
    RunResult r = run_game("--headless --autopilot --level 2 --seed 1 --seconds 2 " + data_flag());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // The match stops after the level number because two seconds need not be enough to complete
    // the level.
    EXPECT_NE(r.output.find("Autopilot: level 2 "), std::string::npos) << r.output;
}

TEST_F(HeadlessRunner, BadCommandLinesExitWithCodeTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* message;
    };
    // Messages are matched as substrings, so some rows hold only the telling part. Several values
    // sit just past a limit, such as levels 0 and 11 around 1 to 10. In the row that combines two
    // clock flags each value is allowed alone, but 253402000000 + 1000000 = 253403000000 lies
    // above the last moment, 253402214399.
    const Case cases[] = {
        {"--bogus", "Unknown option '--bogus'"},
        {"--headless --frames", "Option --frames needs a value"},
        {"--headless --frames ten", "needs a positive whole number, not 'ten'"},
        {"--headless --frames -3", "needs a positive whole number"},
        {"--headless --seconds 0", "needs a positive number of seconds"},
        {"--headless --frame-time nan", "needs a positive number of seconds"},
        {"--headless --size 10x10", "WIDTHxHEIGHT"},
        {"--headless --size 20000x720", "WIDTHxHEIGHT from 160x120 to 16384x16384"},
        {"--headless --level 11", "Option --level needs a level from 1 to 10, not '11'"},
        {"--headless --level 0", "Option --level needs a level from 1 to 10, not '0'"},
        {"--headless --autopilot wheels", "Option --autopilot drives the car itself or takes pad or keys, not 'wheels'"},
        {"--headless --quality ultra", "Option --quality needs auto, low, medium or high, not 'ultra'"},
        {"--headless --scene Nowhere --frames 1", "there is no scene called \"Nowhere\""},
        // Numbers the game cannot represent: a frame too short to move game time, counts past the limits,
        // wall-clock moments beyond the years a saved date can show.
        {"--headless --frame-time 1e-300 --seconds 1", "not '1e-300' (from 0.0001 to 0.25)"},
        {"--headless --frame-time 0.5", "not '0.5' (from 0.0001 to 0.25)"},
        {"--headless --seconds 1e300", "not '1e300' (at most 1000000000)"},
        {"--headless --frames 1000000001", "not '1000000001' (at most 1000000000)"},
        {"--headless --bench-frames 9223372036854775807", "(at most 1000000)"},
        {"--headless --ad-load-seconds 1e9", "not '1e9' (from 0 to 3600)"},
        {"--headless --wall-clock 253402300800", "not '253402300800' (from -62135510400 to 253402214399)"},
        {"--headless --wall-clock -1e12", "not '-1e12' (from -62135510400 to 253402214399)"},
        {"--headless --clock-offset 9.3e11", "not '9.3e11' (from -315537724799 to 315537724799)"},
        {"--headless --wall-clock 253402000000 --clock-offset 1e6", "moves the wall clock outside years 1 to 9999"},
        {"--headless --frames 1 --screenshot /proc/self/status/x.png", "cannot write the screenshot"},
    };
    for (const Case& c : cases) {
        // The data flag goes first so that "--headless --frames" really ends the command line;
        // placed after it, "--data-dir" would follow --frames and could be taken as its value.
        RunResult r = run_game(data_flag() + " " + c.args);
        EXPECT_EQ(r.exit_code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(HeadlessRunner, TerminateRequestEndsAnEndlessRunLikeAQuit) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    // Forked by hand because kill and waitpid below need the child's process id.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        std::string data = dir.string();
        // With no --frames or --seconds the game runs until it is told to stop. The cast matters
        // because execl is variadic and needs a real null pointer to end its list.
        execl(GAME_BINARY, GAME_BINARY, "--headless", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the test runner's exit handlers and buffered
        // output, which the child holds a copy of.
        _exit(127);
    }
    // The parent's write end must be closed, or the read loop below would never see end of file
    // and would hang.
    close(out[1]);
    // The log file appears once the game is up and listening for the request.
    for (int i = 0; i < 1000 && !std::filesystem::exists(dir / "game.log"); ++i) usleep(10 * 1000);
    // Extra margin after the polling, which itself lasts at most 1000 × 10 ms = 10 s.
    usleep(50 * 1000);
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::string text;
    std::array<char, 512> buf{};
    ssize_t n;
    while ((n = read(out[0], buf.data(), buf.size())) > 0) text.append(buf.data(), static_cast<std::size_t>(n));
    close(out[0]);
    // WIFEXITED is false for a process killed by the signal, so this demands that the game caught
    // SIGTERM and returned 0 itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    EXPECT_NE(text.find("Ended in scene \"Splash\""), std::string::npos) << text;
    EXPECT_EQ(text.find("Last error"), std::string::npos) << text;
    // Ended as a quit ends: the exit time is stored for the free-coin countdown.
    engine::PreferenceStore saved(dir / "preferences.db");
    EXPECT_EQ(saved.get_int("FOUCUS_SSS"), 1);
    EXPECT_FALSE(saved.get_string("EXIT_TIME").empty());
}

TEST_F(HeadlessRunner, BadInputScriptsNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"10 tap 5 5\n20 jump\n", "line 2: unknown command 'jump'"},
        {"ten tap 5 5\n", "line 1: expected a frame number"},
        {"5 tap 5\n", "line 1: tap needs X Y"},
        {"5 key escape\n", "line 1: unknown key 'escape'"},
        {"5 key up 0\n", "line 1: a key is held for at least one frame"},
        {"# a comment\n\n5 shot\n", "line 3: shot needs a file name"},
        {"\xEF\xBB\xBF"
         "5 jump\n",
         "line 1: unknown command 'jump'"},  // the byte-order mark is skipped
        {"1000000001 tap 5 5\n", "line 1: frames and hold lengths go up to 1000000000"},
        {"9223372036854775807 tap 5 5\n", "line 1: frames and hold lengths go up to 1000000000"},
        {"5 key up 9223372036854775807\n", "line 1: frames and hold lengths go up to 1000000000"},
    };
    for (auto [text, message] : cases) {
        std::filesystem::path script = dir / "bad.script";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game starts; each case overwrites the one before.
        std::ofstream(script) << text;
        RunResult r = run_game(data_flag() + " --headless --frames 5 --input-script " + script.string());
        EXPECT_EQ(r.exit_code, 2) << text << r.output;
        EXPECT_NE(r.output.find(message), std::string::npos) << text << r.output;
    }
    // A pipe nobody writes to would hold up the start for ever.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // 4194305 bytes, one more than 4 MiB. Being all '#', it is a single comment line, so only its
    // length can get it refused.
    std::ofstream(dir / "long.script") << std::string(4 * 1024 * 1024 + 1, '#');
    // /dev/zero never ends and the pipe has no writer, so both must be refused by file type before
    // anything is read from them.
    const std::pair<std::string, const char*> files[] = {
        {(dir / "none").string(), "cannot read input script"},    {dir.string(), "is a folder, not a file"},
        {(dir / "long.script").string(), "is longer than 4 MiB"}, {"/dev/zero", "is not a regular file"},
        {(dir / "pipe").string(), "is not a regular file"},
    };
    for (const auto& [file, message] : files) {
        RunResult r = run_game(data_flag() + " --headless --frames 5 --input-script " + file);
        EXPECT_EQ(r.exit_code, 2) << file;
        EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    }
}

TEST_F(HeadlessRunner, ARunThatCouldNotSaveExitsWithCodeThreeAndSaysWhy) {
    // A data folder under a plain file can be made by nobody, root included.
    std::ofstream(dir / "file") << "not a folder";
    RunResult r = run_game("--headless --frames 5 --data-dir " + (dir / "file" / "saves").string());
    EXPECT_EQ(r.exit_code, 3) << r.output;
    // The failed save does not cut the run short: all 5 frames are played, and only the exit code
    // and the message differ.
    EXPECT_NE(r.output.find("Ended in scene \"Splash\" after 5 frames"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Progress can't be saved: the folder " + (dir / "file" / "saves").string() +
                            " cannot be made (Not a directory)"),
              std::string::npos)
        << r.output;
}

}  // namespace
