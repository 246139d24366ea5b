// Watching the data files (--watch): an edited course restarts the level being played on the new data
// and waits for its next play otherwise; a malformed edit is reported with its file, line and field,
// the level goes on and the last good version is what the game builds from; a car edit drives the next
// car built and a shop edit shows in the next garage.

#include "content/library/data_watch.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/cars/car_factory.hpp"
#include "content/cars/car_file.hpp"
#include "content/courses/course_reader.hpp"
#include "content/library/game_data.hpp"
#include "content/scenes/register_scenes.hpp"
#include "content/screens/screen_file.hpp"
#include "game/level/Level_Table.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/scene_names.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/watch/file_watch.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace {

namespace fs = std::filesystem;
namespace keys = game::keys;

// A copy of the shipped courses and car files in a folder of their own, named by the variables.
class WatchedData : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/drift-garage-watched-XXXXXX";
        folder = mkdtemp(tmpl);
        fs::copy(content::game_course_folder(), folder / "courses", fs::copy_options::recursive);
        fs::copy(content::game_car_folder(), folder / "cars", fs::copy_options::recursive);
        fs::copy(content::game_screen_folder(), folder / "screens", fs::copy_options::recursive);
        setenv(content::kCourseDirVariable, (folder / "courses").c_str(), 1);
        setenv(content::kCarDirVariable, (folder / "cars").c_str(), 1);
        setenv(content::kScreenDirVariable, (folder / "screens").c_str(), 1);
    }
    void TearDown() override {
        content::stop_watching_courses();
        unsetenv(content::kCourseDirVariable);
        unsetenv(content::kCarDirVariable);
        unsetenv(content::kScreenDirVariable);
        fs::remove_all(folder);
    }

    // Replaces the first `from` in the file, dating it later than any earlier edit.
    void edit(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path p = folder / file;
        std::string text;
        {
            std::ifstream in(p);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(p) << text;
        fs::last_write_time(p, fs::file_time_type::clock::now() + std::chrono::seconds(++edits_));
    }

    // The line (from 1) of the first `text` in the file, 0 if it is not there.
    int line_of(const std::string& file, const std::string& text) const {
        std::ifstream in(folder / file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (line.find(text) != std::string::npos) return n;
        return 0;
    }

    fs::path folder;

private:
    int edits_ = 0;
};

// The game's frame: the watch's look, then the world's step, as the app's frame loop does.
void frame(testing_support::TestWorld& w, engine::FileWatch& watch) {
    watch.step(w->time().unscaled_delta_time());
    w.frames(1);
}

// The level scene on `level`, built as a headless run builds it (waiting for its preparation).
void play_level(testing_support::TestWorld& w, int level) {
    content::register_scenes(w.world());
    w->scenes().set_wait_for_preparation(true);
    w.prefs().set_int(keys::LVL_NO, level);
    w->scenes().switch_now(game::scenes::PlayArea_Final);
    w.frames(2);
}

float level_time(testing_support::TestWorld& w, int level) {
    const game::Level_Row* row = w->service<game::Level_Table>().row(level);
    return row ? row->time : 0;
}

TEST_F(WatchedData, AnEditedCourseRestartsItsLevelOnTheNewDataAtAnyFrameRate) {
    for (float dt : {1.0f / 20, 1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        SCOPED_TRACE(dt);
        // Each frame time starts from the shipped course.
        content::stop_watching_courses();
        fs::copy_file(content::game_data_folder() / "courses" / "level_01.toml", folder / "courses" / "level_01.toml",
                      fs::copy_options::overwrite_existing);
        testing_support::TestWorld w(dt);
        play_level(w, 1);
        ASSERT_EQ(level_time(w, 1), 120);
        engine::FileWatch watch;
        std::vector<std::string> errors;
        watch.set_error_handler([&](const fs::path&, const std::string& what) { errors.push_back(what); });
        content::watch_game_data(watch, w.world());
        EXPECT_EQ(watch.size(), 19u) << "ten courses, two cars, the shop, the palette and five screens";

        const engine::Ref<engine::Object> before = w->find("Level_Manager");
        edit("courses/level_01.toml", "time = 120", "time = 95");
        // Within a second the watch sees it and the level goes through the loading screen to its new start.
        bool loading_seen = false;
        int frames = 0;
        while (before && frames < static_cast<int>(3 / dt)) {
            frame(w, watch);
            ++frames;
        }
        EXPECT_FALSE(before) << "the level was rebuilt";
        EXPECT_LE(static_cast<float>(frames) * dt, 1.0f + 2 * dt);
        for (int i = 0; i < static_cast<int>(20 / dt) && !(w->find("Level_Manager") && !w->scenes().has_pending());
             ++i) {
            loading_seen |= w->scenes().active_scene() == game::scenes::Loading;
            frame(w, watch);
        }
        EXPECT_TRUE(loading_seen || w->scenes().active_scene() == game::scenes::PlayArea_Final);
        ASSERT_EQ(w->scenes().active_scene(), game::scenes::PlayArea_Final);
        for (int i = 0; i < static_cast<int>(0.5f / dt); ++i) frame(w, watch);
        EXPECT_EQ(level_time(w, 1), 95) << "the level's clock comes from the new file";
        EXPECT_LE(game::PlayArea::timeLeft, 95.0f);
        EXPECT_GT(game::PlayArea::timeLeft, 90.0f);
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(WatchedData, AMalformedEditIsReportedAndTheLastGoodVersionStays) {
    testing_support::TestWorld w;
    play_level(w, 1);
    engine::FileWatch watch;
    std::vector<std::string> errors;
    watch.set_error_handler(
        [&](const fs::path& file, const std::string& what) { errors.push_back(file.string() + ": " + what); });
    content::watch_game_data(watch, w.world());

    edit("courses/level_01.toml", "time = 120", "time = 88");
    watch.poll();
    for (int i = 0; i < 1200 && w->scenes().active_scene() != game::scenes::PlayArea_Final; ++i) w.frames(1);
    for (int i = 0; i < 1200 && (w->scenes().has_pending() || !w->find("Level_Manager")); ++i) w.frames(1);
    ASSERT_EQ(level_time(w, 1), 88);

    const engine::Ref<engine::Object> playing = w->find("Level_Manager");
    edit("courses/level_01.toml", "time = 88", "time = \"soon\"");
    const int time_line = line_of("courses/level_01.toml", "time = \"soon\"");
    ASSERT_GT(time_line, 0);
    EXPECT_EQ(watch.poll(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (folder / "courses" / "level_01.toml").string() + ": level_01: line " +
                             std::to_string(time_line) + ": play.time: expected a number");
    w.frames(120);
    EXPECT_TRUE(playing) << "a malformed edit does not restart the level";
    ASSERT_TRUE(content::watched_course("level_01"));
    EXPECT_EQ(content::watched_course("level_01")->play.time, 88);

    // Played again (its restart button), the level is built from the last good version, not the file.
    w->scenes().switch_now(game::scenes::PlayArea_Final);
    w.frames(2);
    EXPECT_EQ(level_time(w, 1), 88);
    EXPECT_EQ(w->find_service<content::DataFaults>(), nullptr) << "the broken file was not read";
}

TEST_F(WatchedData, ACourseNotBeingPlayedIsUsedTheNextTimeItIs) {
    testing_support::TestWorld w;
    play_level(w, 1);
    engine::FileWatch watch;
    content::watch_game_data(watch, w.world());
    const engine::Ref<engine::Object> playing = w->find("Level_Manager");
    edit("courses/level_02.toml", "time = 240", "time = 200");
    EXPECT_EQ(watch.poll(), 1);
    w.frames(120);
    EXPECT_TRUE(playing) << "level 1 goes on";
    w.prefs().set_int(keys::LVL_NO, 2);
    w->scenes().switch_now(game::scenes::PlayArea_Final);
    w.frames(2);
    EXPECT_EQ(level_time(w, 2), 200);
}

TEST_F(WatchedData, AShopEditIsTakenAndABrokenOneKeepsThePrices) {
    testing_support::TestWorld w;
    engine::FileWatch watch;
    std::vector<std::string> errors;
    watch.set_error_handler([&](const fs::path&, const std::string& what) { errors.push_back(what); });
    content::watch_game_data(watch, w.world());
    const int before = content::shipped_shop().awd;
    const std::string line = "awd = " + std::to_string(before);
    edit("cars/shop.toml", line, "awd = " + std::to_string(before + 100));
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(content::shipped_shop().awd, before + 100);
    edit("cars/shop.toml", "awd = " + std::to_string(before + 100), "awd = -5");
    EXPECT_EQ(watch.poll(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("shop: line "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("awd: -5 is out of range"), std::string::npos) << errors[0];
    EXPECT_EQ(content::shipped_shop().awd, before + 100);
    // Put back for the tests after this one.
    edit("cars/shop.toml", "awd = -5", line);
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(content::shipped_shop().awd, before);
}

TEST_F(WatchedData, ACarEditDrivesTheNextCarBuiltAndABrokenOneKeepsTheLastGoodFile) {
    testing_support::TestWorld w;
    engine::FileWatch watch;
    std::vector<std::string> errors;
    watch.set_error_handler([&](const fs::path&, const std::string& what) { errors.push_back(what); });
    content::watch_game_data(watch, w.world());
    auto built_mass = [&] {
        vehicle::VehicleController& car = content::build_car(w.world(), {});
        return car.object().get_component<engine::Rigidbody>()->mass();
    };
    ASSERT_EQ(built_mass(), 1300);
    edit("cars/car_1.toml", "mass = 1300.0", "mass = 1450.0");
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(content::shipped_car(1).physics.mass, 1450);
    EXPECT_EQ(built_mass(), 1450);
    edit("cars/car_1.toml", "mass = 1450.0", "mass = 0");
    EXPECT_EQ(watch.poll(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "car_1: line 11: physics.mass: 0 is out of range (100 to 10000)");
    EXPECT_EQ(built_mass(), 1450);
    // Put back for the tests after this one.
    edit("cars/car_1.toml", "mass = 0", "mass = 1300.0");
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(built_mass(), 1300);
}

// A screen file or the palette edited while the game watches: a good edit is what the next build of the
// screen reads; a broken one is reported with its line and field and never built, the last good text stays.
TEST_F(WatchedData, AScreenEditIsBuiltNextAndABrokenOneKeepsTheLastGoodText) {
    testing_support::TestWorld w;
    engine::FileWatch watch;
    std::vector<std::string> errors;
    watch.set_error_handler([&](const fs::path&, const std::string& what) { errors.push_back(what); });
    content::watch_game_data(watch, w.world());
    const fs::path screens = folder / "screens";
    auto built_text = [&](const char* id) { return content::load_screen_text(screens, id); };

    edit("screens/menu.toml", "caption = \"PLAY\"", "caption = \"GO\"");
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_NE(built_text("menu").find("caption = \"GO\""), std::string::npos);

    edit("screens/menu.toml", "color = \"gold\"", "color = \"plaid\"");
    const int bad_line = line_of("screens/menu.toml", "color = \"plaid\"");
    EXPECT_EQ(watch.poll(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("menu: line " + std::to_string(bad_line)), std::string::npos) << errors[0];
    EXPECT_EQ(built_text("menu").find("plaid"), std::string::npos) << "the broken edit is never built";
    EXPECT_NE(built_text("menu").find("caption = \"GO\""), std::string::npos) << "the last good edit stays";

    // A palette that drops a colour the screens use is refused as a whole.
    edit("screens/palette.toml", "gold = [", "golden = [");
    EXPECT_EQ(watch.poll(), 0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(built_text("palette").find("gold = ["), std::string::npos);
    EXPECT_EQ(built_text("palette").find("golden"), std::string::npos);
}

}  // namespace
