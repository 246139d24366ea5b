// Ctrl+C and terminate requests end a game in a window as they end a headless one: like a quit, after
// the frame, with the exit time stored and the saved game written, and a zero exit code.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/drivers/test_display.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowSignal : public ::testing::TestWithParam<int> {};

TEST_P(WindowSignal, EndsTheGameInAWindowLikeAQuit) {
    testing_support::TestDisplay display;
    if (!display.available()) GTEST_SKIP() << display.reason();
    const fs::path data = fs::temp_directory_path() / ("drift_window_signal_" + std::to_string(::getpid()));
    fs::remove_all(data);

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string dir = data.string();
        execl(GAME_BINARY, GAME_BINARY, "--data-dir", dir.c_str(), "--size", "640x360", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    // Signalled once the window shows its frames.
    bool shown = false;
    for (int i = 0; i < 3000 && !shown; ++i) {
        shown = read_text(data / "game.log").find("first frame shown") != std::string::npos;
        if (!shown) usleep(10 * 1000);
    }
    EXPECT_TRUE(shown) << "the window never showed a frame";
    usleep(200 * 1000);
    ASSERT_EQ(kill(child, GetParam()), 0);
    // A game that ignores the request is still running here, and is ended so the test can say so.
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 1000 && done == 0; ++i) {
        done = waitpid(child, &status, WNOHANG);
        if (done == 0) usleep(10 * 1000);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::string text;
    std::array<char, 512> buf{};
    ssize_t n;
    while ((n = read(out[0], buf.data(), buf.size())) > 0) text.append(buf.data(), static_cast<std::size_t>(n));
    close(out[0]);
    ASSERT_NE(done, 0) << "still running 10 s after the request\n" << text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    EXPECT_NE(text.find("Ended in scene \"Splash\""), std::string::npos) << text;
    {
        engine::PreferenceStore saved(data / "preferences.db");
        EXPECT_EQ(saved.get_int("FOUCUS_SSS"), 1) << "the exit was saved";
        EXPECT_FALSE(saved.get_string("EXIT_TIME").empty());
    }
    fs::remove_all(data);
}

std::string signal_name(const ::testing::TestParamInfo<int>& info) {
    return info.param == SIGTERM ? "Terminate" : "Interrupt";
}

INSTANTIATE_TEST_SUITE_P(Requests, WindowSignal, ::testing::Values(SIGTERM, SIGINT), signal_name);

}  // namespace
