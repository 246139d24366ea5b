// The game in a real window: screenshots of the menu and the loading screen show their
// widgets, the frame-time report is printed, and without a display or sound device the game
// says so and carries on.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/drivers/gl/png_file.hpp"
#include "platform/drivers/sdl/text_rasterizer.hpp"
#include "platform/drivers/test_display.hpp"
#include "platform/drivers/text_ink.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/render_quality.hpp"
#include "support/game_run.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Color;

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun run_game(const std::string& env, const std::string& args) {
    testing_support::GameRun run = testing_support::run_game_command(env + " " + GAME_BINARY + " " + args);
    return {run.status, run.output};
}

fs::path output_dir() {
    fs::path d = fs::path(TEST_OUTPUT_DIR);
    fs::create_directories(d);
    return d;
}

fs::path fresh_data_dir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("drift_window_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    return d;
}

float brightness(Color c) {
    return c.r + c.g + c.b;
}
bool near(Color a, Color b, float tol = 0.08f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

// Columns of a band of rows holding near-white pixels: the extent of white text there.
std::pair<int, int> white_extent(const engine::Texture& t, int y0, int y1) {
    int left = t.width, right = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < t.width; ++x)
            if (brightness(t.pixel(x, y)) > 2.8f) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

class WindowModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.available()) GTEST_SKIP() << display.reason();
    }
    std::shared_ptr<engine::Texture> screenshot(const std::string& scene, int frames, const std::string& file) {
        fs::path shot = output_dir() / file;
        fs::remove(shot);
        fs::path data = fresh_data_dir(scene);
        GameRun r =
            run_game("SDL_AUDIODRIVER=dummy", "--data-dir " + data.string() + " --scene " + scene + " --frames " +
                                                  std::to_string(frames) + " --screenshot " + shot.string());
        fs::remove_all(data);
        EXPECT_EQ(r.status, 0) << r.output;
        std::string err;
        auto t = drivers::read_png(shot, err);
        EXPECT_TRUE(t) << err << "\n" << r.output;
        return t;
    }
    testing_support::TestDisplay display;
};

// Columns of a band of rows holding the title's gold, between the top corners (the purse in the
// right one is gold too).
std::pair<int, int> gold_extent(const engine::Texture& t, int y0, int y1) {
    int left = t.width, right = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 250; x < t.width - 270; ++x)
            if (near(t.pixel(x, y), {1, 0.82f, 0.2f, 1}, 0.12f)) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

TEST_F(WindowModeTest, TheMenuShowsItsBackdropTitleAndButtons) {
    auto t = screenshot("Splash", 10, "splash.png");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->width, 1280);
    ASSERT_EQ(t->height, 720);
    // The backdrop runs from night blue at the top to sunset orange above the hills.
    EXPECT_TRUE(near(t->pixel(640, 2), {0.07f, 0.09f, 0.25f, 1})) << t->pixel(640, 2).b;
    EXPECT_GT(t->pixel(640, 420).r, 0.7f) << "the low sun behind the hills";
    // "DRIFT GARAGE" in bold gold at 68 units, centred near the top.
    std::string why;
    auto text = drivers::sdl::TextRasterizer::open(why);
    ASSERT_TRUE(text) << why;
    auto [left, right] = gold_extent(*t, 58 - 40, 58 + 40);
    EXPECT_NEAR(right - left + 1, testing_support::ink_width(*text->render("DRIFT GARAGE", 68, true)), 4);
    EXPECT_NEAR((left + right) / 2.0, 640, 4);
    // The five small buttons along the bottom, above the banner's strip, each with its white
    // caption.
    auto [cl, cr] = white_extent(*t, 557 - 14, 557 + 14);
    EXPECT_LT(cl, 220) << "SETTINGS starts the row";
    EXPECT_GT(cr, 1060) << "QUIT ends it";
    EXPECT_GT(t->pixel(1070, 538).r, 0.8f) << "the quit button is red";
}

TEST_F(WindowModeTest, TheLoadingScreenShowsItsLightsBarCountAndCar) {
    // About 2.5 s in: all five lights lit, the count climbing.
    auto t = screenshot("Loading", 150, "loading.png");
    ASSERT_TRUE(t);
    // Five lit lamps across the gantry (row 69 of the 288-row picture).
    int lit = 0;
    for (int i = 0; i < 5; ++i) {
        Color c =
            t->pixel(static_cast<int>((126.0f + 65.0f * static_cast<float>(i)) * 2.5f), static_cast<int>(69 * 2.5f));
        if (c.r > 0.9f && c.b < 0.3f) ++lit;
    }
    EXPECT_EQ(lit, 5);
    // The bar: gold from its left end, still dark at its right end.
    // The bar, the count and the caption stand 40, 215 and 275 units above the banner's strip
    // (113 units high on a 16:9 window).
    const int bar_y = 720 - 113 - 40;
    Color start = t->pixel(250, bar_y), end = t->pixel(1030, bar_y);
    EXPECT_TRUE(start.r > 0.85f && start.g > 0.6f && start.b < 0.35f) << start.r << " " << start.g << " " << start.b;
    EXPECT_LT(brightness(end), 0.6f);
    // The count label ("NN%") and the caption "LOADING" above it.
    std::string why;
    auto text = drivers::sdl::TextRasterizer::open(why);
    ASSERT_TRUE(text) << why;
    const int count_y = 720 - 113 - 215;
    auto [cl, cr] = white_extent(*t, count_y - 22, count_y + 22);
    EXPECT_GE(cr - cl + 1, testing_support::ink_width(*text->render("0%", 44, true)) - 3);
    EXPECT_LE(cr - cl + 1, testing_support::ink_width(*text->render("99%", 44, true)) + 3);
    const int caption_y = 720 - 113 - 275;
    auto [ll, lr] = white_extent(*t, caption_y - 16, caption_y + 16);
    EXPECT_NEAR(lr - ll + 1, testing_support::ink_width(*text->render("LOADING", 34, false)), 3);
    // The red car on the road above the bar.
    int red = 0;
    for (int y = bar_y - 120; y < bar_y - 20; ++y)
        for (int x = 0; x < 1280; x += 2)
            if (near(t->pixel(x, y), {0.9f, 0.15f, 0.12f, 1}, 0.1f)) ++red;
    EXPECT_GT(red, 500);
}

TEST_F(WindowModeTest, TheFrameTimeReportGivesPercentilesAndShares) {
    fs::path data = fresh_data_dir("bench");
    GameRun r =
        run_game("SDL_AUDIODRIVER=dummy", "--data-dir " + data.string() + " --scene Benchmark --bench-frames 30");
    fs::remove_all(data);
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* part : {"p50 ", "p95 ", "p99 ", "update ", "physics ", "render ", "slowest 1 % (1 frames",
                             "slowest frames: "})
        EXPECT_NE(r.output.find(part), std::string::npos) << part << "\n" << r.output;
    EXPECT_NE(r.output.find("after 30 frames"), std::string::npos) << r.output;
    // The course is drawn: every frame sends triangles to the scene.
    const std::size_t all = r.output.find("all frames (");
    ASSERT_NE(all, std::string::npos) << r.output;
    const std::size_t pixels = r.output.find("scene pixels, ", all);
    ASSERT_NE(pixels, std::string::npos) << r.output;
    EXPECT_GT(std::stod(r.output.substr(pixels + 14)), 1000) << r.output;
}

// The software renderer of the test display starts low by itself; the saved setting is kept over
// that, and the flag wins over both for its run.
TEST_F(WindowModeTest, TheQualityPicksItselfFollowsTheSavedSettingAndTheFlagWins) {
    fs::path data = fresh_data_dir("quality");
    auto run = [&](const std::string& extra) {
        return run_game("SDL_AUDIODRIVER=dummy",
                        "--data-dir " + data.string() + " --scene Benchmark --bench-frames 12 " + extra);
    };
    GameRun picked = run("");
    EXPECT_NE(picked.output.find("quality low"), std::string::npos) << picked.output;
    {
        engine::PreferenceStore prefs(data / "preferences.db");
        prefs.set_int("RENDER_QUALITY", 2);
        prefs.flush_sync();
    }
    GameRun saved = run("");
    EXPECT_NE(saved.output.find("quality medium"), std::string::npos) << saved.output;
    GameRun flagged = run("--quality high");
    EXPECT_NE(flagged.output.find("quality high"), std::string::npos) << flagged.output;
    std::ifstream log(data / "game.log");
    std::stringstream all;
    all << log.rdbuf();
    fs::remove_all(data);
    EXPECT_NE(all.str().find("Quality low (picked for a software renderer): scene at 50 % of the window"),
              std::string::npos)
        << all.str();
    const engine::QualitySettings high = engine::settings_for(engine::Quality::High);
    ASSERT_GT(high.samples, 0);
    EXPECT_NE(all.str().find("Quality high (chosen): scene at 100 % of the window, shadow map " +
                             std::to_string(high.shadow_size) + ", " + std::to_string(high.samples) +
                             "x multisampling"),
              std::string::npos)
        << all.str();
    for (const GameRun* r : {&picked, &saved, &flagged}) EXPECT_EQ(r->status, 0) << r->output;
}

TEST_F(WindowModeTest, WithoutASoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    fs::path data = fresh_data_dir("silent");
    // OpenAL Soft offers only the outputs this names: none (whatever this test process set for itself).
    GameRun r = run_game("ALSOFT_DRIVERS=no_such_output", "--data-dir " + data.string() + " --frames 5");
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream log(data / "game.log");
    std::stringstream all;
    all << log.rdbuf();
    fs::remove_all(data);
    std::string text = all.str();
    auto first = text.find("the game plays silently");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("the game plays silently", first + 1), std::string::npos);
}

TEST(WindowModeNoDisplay, WithoutADisplayTheGameSaysSoAndRunsHeadless) {
    fs::path data = fresh_data_dir("nodisplay");
    GameRun r =
        run_game("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--data-dir " + data.string() + " --frames 5");
    fs::remove_all(data);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("No display to open a window on"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("after 5 frames"), std::string::npos) << r.output;
}

}  // namespace
