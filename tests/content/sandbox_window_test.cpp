// A scripted drive in the sandbox, in a real window: holding the throttle key moves the car
// towards the ramp and the camera keeps it in view (screenshots in the test output).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/drivers/gl/png_file.hpp"
#include "platform/drivers/test_display.hpp"

namespace {

namespace fs = std::filesystem;

// The field mean_x is the average column of the matching pixels. It stays 0 when none match, so
// count has to be checked first.
struct Blob {
    int count = 0;
    double mean_x = 0;
};

// Pixels close to a colour, and where they sit across the screen.
template <class Match>
Blob find(const engine::Texture& t, Match match) {
    Blob b;
    double sum = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (match(t.pixel(x, y))) {
                ++b.count;
                sum += x;
            }
    if (b.count) b.mean_x = sum / b.count;
    return b;
}

bool car_red(engine::Color c) {
    return c.r > 0.7f && c.g < 0.25f && c.b < 0.25f;
}
// Red needs green below 0.25 and yellow needs it above 0.7, so no pixel is counted for both car
// and ramp.
bool ramp_yellow(engine::Color c) {
    return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f;
}

// Runs the real game as a separate process with a scripted key press, then compares two of its
// screenshots by colour. Without a usable display the test is skipped, not failed.
TEST(SandboxInAWindow, HoldingThrottleDrivesTheCarAndTheCameraFollows) {
    testing_support::TestDisplay display;
    if (!display.available()) GTEST_SKIP() << display.reason();
    fs::path out = fs::path(TEST_OUTPUT_DIR);
    fs::create_directories(out);
    fs::path data = fs::temp_directory_path() / ("drift_sandbox_drive_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    fs::path before = out / "sandbox_drive_start.png", after = out / "sandbox_drive_end.png";
    // Each script line starts with its frame. The key goes down at 20 for 200 frames, so the
    // second shot at 215 is taken while the throttle is still held, shortly before the run ends at
    // 220.
    std::ofstream(data / "drive.script") << "10 shot " << before.string() << "\n"
                                         << "20 key up 200\n"
                                         << "215 shot " << after.string() << "\n";

    // The dummy driver lets SDL run without a sound device, and joining the error stream to the
    // output puts the game's messages into the failure text below.
    std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(GAME_BINARY) + " --scene Sandbox --data-dir " +
                      data.string() + " --input-script " + (data / "drive.script").string() + " --frames 220 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
    int status = pclose(p);
    // The exit code means something only if the process ended by itself, so a crash by signal
    // fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // Only the script and the saved data go. The screenshots lie in the output directory and
    // remain for inspection.
    fs::remove_all(data);

    std::string err;
    auto start = drivers::read_png(before, err);
    ASSERT_TRUE(start) << err;
    auto end = drivers::read_png(after, err);
    ASSERT_TRUE(end) << err;

    Blob car0 = find(*start, car_red), car1 = find(*end, car_red);
    ASSERT_GT(car0.count, 2000) << "the car is in view at the start";
    ASSERT_GT(car1.count, 1000) << "and still in view after driving";
    EXPECT_NEAR(car0.mean_x, 640, 80);
    EXPECT_NEAR(car1.mean_x, 640, 80) << "the camera follows behind the car";
    Blob ramp0 = find(*start, ramp_yellow), ramp1 = find(*end, ramp_yellow);
    // An object covers more pixels as it comes nearer. With 1000 yellow pixels at the start, more
    // than 1500 are needed at the end.
    EXPECT_GT(ramp1.count, ramp0.count * 3 / 2) << "the ramp ahead came nearer: the car moved";
}

}  // namespace
