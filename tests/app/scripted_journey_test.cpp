// A scripted player, headless: from the menu through the garage panels and the loading screen
// into a level, and home again, with every scene change in the log and no error.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "game/front_end/Splash.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/game_run.hpp"
#include "support/test_world.hpp"

namespace {

namespace fs = std::filesystem;

// The window point at the middle of a shown widget, laid out at 1280x720.
engine::Vec2 centre(engine::World& world, std::string_view name) {
    for (const auto& l : engine::lay_out_interface(world, {1280, 720}))
        if (l.element->object().name() == name) {
            engine::Vec2 c[4];
            l.corners(c);
            return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        }
    ADD_FAILURE() << name << " is not on screen";
    return {};
}

std::string at(engine::Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

TEST(ScriptedJourney, MenuGarageLoadingLevelAndHomeAgain) {
    testing_support::TestWorld places;
    auto& menu = content::build_menu(places.world(), content::make_menu_art());
    places->wake_pending();
    const engine::Vec2 play = centre(places.world(), "BT_Play_Click");
    menu.BT_Play_Click();
    const engine::Vec2 next = centre(places.world(), "BT_CarSelect_NEXT");
    menu.BT_CarSelect_NEXT();
    const engine::Vec2 drive = centre(places.world(), "BT_Play");

    fs::path data = fs::temp_directory_path() / ("drift_journey_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    // The touch panel's home button, third in the level's top left row, goes straight to the menu.
    std::ofstream(data / "journey.script")
        << "10 tap " << at(play) << "\n20 tap " << at(next) << "\n30 tap " << at(drive) << "\n400 tap 264 64\n";
    std::string cmd = std::string(GAME_BINARY) + " --headless --log --seed 3 --frames 420 --data-dir " + data.string() +
                      " --input-script " + (data / "journey.script").string();
    testing_support::GameRun run = testing_support::run_game_command(cmd);
    const std::string& out = run.output;
    fs::remove_all(data);
    ASSERT_EQ(run.exit_code, 0) << out;

    std::size_t pos = 0;
    for (const char* scene : {"Splash", "Loading", "PlayArea_Final", "Splash"}) {
        pos = out.find("Scene \"" + std::string(scene) + "\" is in", pos);
        ASSERT_NE(pos, std::string::npos) << "never reached " << scene << "\n" << out;
        ++pos;
    }
    EXPECT_NE(out.find("Ended in scene \"Splash\""), std::string::npos) << out;
    EXPECT_EQ(out.find("Error in"), std::string::npos) << out;
    EXPECT_EQ(out.find("Last error"), std::string::npos) << out;
}

}  // namespace
