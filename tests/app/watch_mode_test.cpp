// --watch: the game, running headless on a copy of its data, takes a course edited while it runs. A
// malformed edit is reported with its file, line and field while the level plays on; the fixed file is
// reloaded and the level being played restarts on it; the run ends normally (a bad edit under the watch
// is no data fault). The new course's data in the rebuilt level is tested in tests/content/data_watch_test.cpp.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/game_run.hpp"

namespace {

namespace fs = std::filesystem;

class WatchMode : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/drift-garage-watch-run-XXXXXX";
        root = mkdtemp(tmpl);
        fs::copy(fs::path(GAME_BINARY).parent_path().parent_path() / "share" / "drift-garage", root / "share",
                 fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path course() const { return root / "share" / "courses" / "level_01.toml"; }
    void replace(const std::string& from, const std::string& to) {
        std::string text;
        {
            std::ifstream in(course());
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(course()) << text;
    }
    // The line (from 1) of the course file that holds `text`, 0 if none does.
    int line_of(const std::string& text) const {
        std::ifstream in(course());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (line.find(text) != std::string::npos) return n;
        return 0;
    }
    std::string command(const std::string& flags) const {
        return "DRIFT_GARAGE_SHARE_DIR=" + (root / "share").string() + " " + GAME_BINARY + " " + flags +
               " --data-dir " + (root / "save").string();
    }

    fs::path root;
};

TEST_F(WatchMode, ACourseEditedWhileTheLevelPlaysIsReportedWhenBrokenAndPlayedWhenFixed) {
    // The run is read as it goes and stopped once the level is back; the limit only bounds a run gone wrong.
    testing_support::GameProcess game(command("--headless --watch --level 1 --seconds 3600 --log --seed 1"));
    ASSERT_TRUE(game.wait_for("Watching 19 data files for changes")) << game.output();
    ASSERT_TRUE(game.wait_for("Scene \"PlayArea_Final\" is in")) << game.output();

    replace("time = 120", "time = \"soon\"");
    const std::string fault = course().string() + ": level_01: line " + std::to_string(line_of("time = \"soon\"")) +
                              ": play.time: expected a number";
    ASSERT_TRUE(game.wait_for("Data error (the last good version stays): " + fault)) << game.output();

    replace("time = \"soon\"", "time = 95");
    ASSERT_TRUE(game.wait_for("Reloaded " + course().string())) << game.output();
    ASSERT_TRUE(game.wait_for("Level 1 restarts on its new course")) << game.output();
    ASSERT_TRUE(game.wait_for("Scene \"Loading\" is in")) << game.output();
    ASSERT_TRUE(game.wait_for("Scene \"PlayArea_Final\" is in")) << game.output();

    const testing_support::GameRun run = game.stop();
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("drift_garage: " + fault), std::string::npos) << "said on the terminal too";
    EXPECT_NE(run.output.find("Ended in scene \"PlayArea_Final\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("cannot read the game's data"), std::string::npos) << run.output;
}

TEST_F(WatchMode, WithoutTheFlagNothingIsWatched) {
    const testing_support::GameRun run =
        testing_support::run_game_command(command("--headless --level 1 --frames 30 --log --seed 1"));
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.find("Watching"), std::string::npos) << run.output;
}

TEST(WatchModeHelp, TheFlagIsDocumented) {
    const testing_support::GameRun run = testing_support::run_game_command(std::string(GAME_BINARY) + " --help");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.output.find("  --watch               reload a course, car, shop or screen file when it is saved"),
              std::string::npos)
        << run.output;
}

}  // namespace
