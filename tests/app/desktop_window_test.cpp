// The game in a real window as a desktop player has it: the windowed size and fullscreen are
// remembered from one run to the next (a --size given wins), and SHARE puts its text on the
// system clipboard, where another program (xclip) reads it while the game runs.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/drivers/test_display.hpp"

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    pclose(p);
    return out;
}

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.available()) GTEST_SKIP() << display.reason();
        data = fs::temp_directory_path() / ("drift_desktop_window_" + std::to_string(::getpid()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }
    std::string game(const std::string& args) {
        return run("SDL_AUDIODRIVER=dummy " + std::string(GAME_BINARY) + " --log --data-dir " + data.string() + " " +
                   args);
    }
    testing_support::TestDisplay display;
    fs::path data;
};

TEST_F(DesktopWindowTest, TheWindowedSizeIsRememberedAndAGivenSizeWins) {
    std::string out = game("--frames 5 --size 900x600");
    EXPECT_NE(out.find("Window 900x600, windowed"), std::string::npos) << out;
    out = game("--frames 5");
    EXPECT_NE(out.find("Window 900x600, windowed"), std::string::npos) << "the last run's size\n" << out;
    out = game("--frames 5 --size 800x500");
    EXPECT_NE(out.find("Window 800x500, windowed"), std::string::npos) << out;
}

TEST_F(DesktopWindowTest, ShareLeavesItsTextOnTheSystemClipboard) {
    if (run("command -v xclip").empty()) GTEST_SKIP() << "xclip is not installed (scripts/test.sh installs it)";
    // SHARE on the menu in a 640x360 window, then the game runs on for a few seconds, answering the
    // clipboard, and ends by itself.
    const fs::path script = data / "share.txt";
    fs::create_directories(data);
    std::ofstream(script) << "60 tap 427 277\n";
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(GAME_BINARY) + " --log --data-dir " +
                            data.string() + " --size 640x360 --input-script " + script.string() + " --frames 900";
    pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ("exec env " + cmd + " >/dev/null 2>&1").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    std::string text;
    int status = 0;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        text = run("timeout 5 xclip -selection clipboard -o");
        if (text.rfind("Download ", 0) == 0) break;
        ended = waitpid(pid, &status, WNOHANG) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The game ends after its frames; one stuck past the deadline is stopped.
    if (!ended) {
        const auto stop_by = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(ended = waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < stop_by)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not end by itself";
    EXPECT_EQ(text.rfind("Download Drift Garage from https://", 0), 0u) << "the clipboard holds: " << text;
    std::ifstream log(data / "game.log");
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("Toast: Share text copied to the clipboard"), std::string::npos) << lines;
}

}  // namespace
