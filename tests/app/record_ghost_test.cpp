// --autopilot --record-ghost: the autopilot's headless drive is written as the level's ghost every time,
// where a plain run writes one only for a best run; the flag wants the autopilot.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct GameRun {
    int exit_code = -1;
    std::string output;
};

GameRun run_game(const std::string& args) {
    const std::string cmd = std::string(GAME_BINARY) + " " + args + " 2>&1";
    GameRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) r.output += buf.data();
    const int status = pclose(pipe);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class RecordGhost : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/drift-garage-ghost-XXXXXX";
        dir = mkdtemp(name);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // How often the game's log says it saved level 1's ghost.
    int ghosts_saved() const {
        std::ifstream in(dir / "game.log");
        std::stringstream text;
        text << in.rdbuf();
        int n = 0;
        const std::string line = "Ghost: level 1's ghost saved";
        for (auto at = text.str().find(line); at != std::string::npos; at = text.str().find(line, at + 1)) ++n;
        return n;
    }
    GameRun drive(const char* extra) {
        return run_game("--headless --autopilot --level 1 --seed 1 --data-dir " + dir.string() + " " + extra);
    }
    std::filesystem::path dir;
};

TEST_F(RecordGhost, TheAutopilotsDriveBecomesTheGhostBestOrNot) {
    const std::filesystem::path ghost = dir / "ghost_level_01.track";
    GameRun r = drive("");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_NE(r.output.find("Autopilot: level 1 complete"), std::string::npos) << r.output;
    // The first finish is a best run: its ghost is kept.
    EXPECT_TRUE(std::filesystem::exists(ghost));
    EXPECT_EQ(ghosts_saved(), 1);
    // The same drive again is no better: no ghost is written.
    ASSERT_EQ(drive("").exit_code, 0);
    EXPECT_EQ(ghosts_saved(), 1);
    // Asked for, it is written all the same.
    std::filesystem::remove(ghost);
    r = drive("--record-ghost");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(ghosts_saved(), 2);
    ASSERT_TRUE(std::filesystem::exists(ghost));
    // 20 samples a second of a drive of under a minute, 28 bytes each.
    EXPECT_GT(std::filesystem::file_size(ghost), 20u * 40 * 28);
    EXPECT_LT(std::filesystem::file_size(ghost), 20u * 60 * 28);
}

TEST_F(RecordGhost, TheFlagWantsTheAutopilot) {
    const GameRun r = run_game("--headless --level 1 --record-ghost --data-dir " + dir.string());
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("Option --record-ghost needs --autopilot"), std::string::npos) << r.output;
}

}  // namespace
