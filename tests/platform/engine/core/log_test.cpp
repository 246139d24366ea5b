// The log file keeps to its size: it rolls over into one older file, and lines reach the disk.

#include "platform/engine/core/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("log_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(LogFile, AFilePastItsSizeRollsOverIntoOneOlderFileAndKeepsTheNewestLines) {
    const fs::path file = dir / "game.log";
    {
        engine::Log log;
        ASSERT_TRUE(log.open_file(file, 200));
        // 55 lines of 10 bytes: a roll-over after every 20.
        for (int i = 0; i < 55; ++i) log.line("line " + std::to_string(1000 + i));
        log.flush();
        EXPECT_LT(fs::file_size(file), 200u);
        EXPECT_LE(fs::file_size(dir / "game.log.1"), 200u);
        EXPECT_NE(read(file).find("line 1054\n"), std::string::npos) << "the newest line is in the file";
        EXPECT_NE(read(dir / "game.log.1").find("line 1039\n"), std::string::npos);
        EXPECT_EQ(read(dir / "game.log.1").find("line 1019\n"), std::string::npos) << "only one older file is kept";
        EXPECT_FALSE(fs::exists(dir / "game.log.2"));
    }
    // A file already past the size when the game starts rolls over at once.
    { std::ofstream(file, std::ios::app) << std::string(300, 'x') << "\n"; }
    engine::Log again;
    ASSERT_TRUE(again.open_file(file, 200));
    again.line("fresh start");
    again.flush();
    EXPECT_EQ(read(file), "fresh start\n");
    EXPECT_NE(read(dir / "game.log.1").find(std::string(300, 'x')), std::string::npos);
}

TEST_F(LogFile, LinesAppendToAnEarlierRunsFileAndAreOnDiskAfterAFlush) {
    const fs::path file = dir / "game.log";
    { std::ofstream(file) << "earlier run\n"; }
    engine::Log log;
    ASSERT_TRUE(log.open_file(file));
    log.line("this run");
    log.flush();
    EXPECT_EQ(read(file), "earlier run\nthis run\n");
}

}  // namespace
