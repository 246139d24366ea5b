// The autopilot at the wheel of the game's level: a level that cannot be built from its data ends a run
// the autopilot was asked to end, instead of waiting for ever for a car that never comes.

#include "content/autopilot/autopilot_install.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/courses/course_reader.hpp"
#include "content/library/game_data.hpp"
#include "content/scenes/register_scenes.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "support/test_world.hpp"

namespace {

// Plays a level whose course file is unreadable and checks that the fault travels from the course
// reader, through the recorded data faults, to the autopilot's outcome and its request to quit.
// The course folder is chosen by an environment variable, which the whole process shares.
TEST(AutopilotDriver, ALevelWhoseCourseBrokeSinceTheStartEndsTheRun) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("drift_garage_broken_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int level = 1; level <= 10; ++level)
        std::filesystem::copy_file(content::course_folder() / (content::course_id(level) + ".toml"),
                                   dir / (content::course_id(level) + ".toml"),
                                   std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it. The bad length is on the text's third line, which the expected
    // message names.
    std::ofstream(dir / "level_05.toml")
        << "title = \"Broken\"\nlevel = 5\nroad = [{ prefab = \"straight\", length = 1e308 }]\n";
    setenv(content::kCourseDirVariable, dir.c_str(), 1);

    testing_support::TestWorld w;
    content::register_scenes(w.world());
    game::AutopilotDriver& driver = content::install_autopilot(w.world());
    driver.quit_when_done = true;
    w.prefs().set_int(game::keys::LVL_NO, 5);
    w->scenes().switch_now("PlayArea_Final");
    w.frames(3);
    // Cleaned up before the assertions: a failed ASSERT leaves the test at once, and the variable
    // would then point later tests at a deleted folder.
    unsetenv(content::kCourseDirVariable);
    std::filesystem::remove_all(dir);

    const auto* faults = w->find_service<content::DataFaults>();
    ASSERT_NE(faults, nullptr);
    ASSERT_FALSE(faults->faults().empty());
    EXPECT_EQ(faults->faults()[0], "course error: level_05: line 3: road[0].length: 1e+308 is out of range (1 to 600)");
    EXPECT_EQ(driver.outcome(), "could not start");
    EXPECT_TRUE(w->quit_requested()) << "the run ends instead of waiting for a car";
    EXPECT_EQ(driver.report(), "Autopilot: level 5 could not start: its course cannot be read");
}

}  // namespace
