// The system clipboard through SDL holds what the game put there, as another program reads it
// (xclip, when installed), and the browser opener refuses anything but web addresses.

#include "platform/drivers/sdl/sdl_desktop.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/drivers/sdl/sdl_window.hpp"
#include "test_display.hpp"

namespace {

bool have_program(const char* name) {
    const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Runs `xclip -selection clipboard -o` while this process keeps answering the X server, since
// the owner of the clipboard is asked for its text only when someone pastes.
std::string read_with_xclip(const std::filesystem::path& out) {
    pid_t pid = fork();
    if (pid == 0) {
        FILE* f = std::fopen(out.c_str(), "w");
        if (!f) _exit(126);
        dup2(fileno(f), 1);
        execlp("xclip", "xclip", "-selection", "clipboard", "-o", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return "<xclip timed out>";
        }
        SDL_PumpEvents();
        SDL_Delay(5);
    }
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SdlDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.available()) GTEST_SKIP() << display.reason();
        drivers::sdl::WindowSettings s;
        s.width = 160;
        s.height = 120;
        s.vsync = false;
        s.hidden = true;
        std::string why;
        window = drivers::sdl::SdlWindow::open(s, why);
        ASSERT_TRUE(window) << why;
    }
    testing_support::TestDisplay display;
    std::unique_ptr<drivers::sdl::SdlWindow> window;
};

TEST_F(SdlDesktopTest, TextPutOnTheClipboardIsThereForOtherPrograms) {
    const std::string text = "Drive it: https://example.org/store?id=Small%20Garage";
    ASSERT_TRUE(drivers::sdl::set_clipboard_text(text));
    EXPECT_EQ(drivers::sdl::clipboard_text(), text);
    if (!have_program("xclip")) GTEST_SKIP() << "xclip is not installed, so no other program reads the clipboard";
    const auto out = std::filesystem::temp_directory_path() / ("sdl_desktop_test_" + std::to_string(getpid()));
    EXPECT_EQ(read_with_xclip(out), text);
    std::filesystem::remove(out);
}

TEST_F(SdlDesktopTest, TheBrowserOpenerRefusesAnythingButWebAddresses) {
    drivers::sdl::SdlUrlOpener opener;
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("--version"));
    EXPECT_FALSE(opener.open("https://example.org/\x01"));
}

}  // namespace
