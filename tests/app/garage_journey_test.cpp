// A scripted player in the garage, headless: buys the second car, a paint and a rim for it,
// selects a rim and a partner and drives off; the saved game then holds exactly those choices and
// the level came in with the second car selected.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "game/front_end/Splash.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_database.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/game_run.hpp"
#include "support/test_world.hpp"

namespace {

namespace fs = std::filesystem;

// The purse the player comes to the garage with: the car (3500), paint 2 (300) and rim 2 (250).
constexpr int kPurse = 4050;
// Frames between two taps, long enough for the shop to slide out and a dialog to open.
constexpr int kGap = 40;

// Presses the garage's buttons in a headless copy of the menu and notes where each one sits at
// 1280x720, so the script taps the game where the player would.
class Route {
public:
    Route() {
        content::build_menu(world_.world(), content::make_menu_art());
        world_->wake_pending();
        world_.frames(1);
        // As the saved game of a player who has not bought the second car yet.
        world_.prefs().set_int(game::keys::CAR_2_BUY, 0);
        world_.prefs().set_int(game::keys::CURRENT_GOLD, kPurse);
        world_.frames(1);
    }
    void tap(std::string_view name) {
        for (const auto& l : engine::lay_out_interface(world_.world(), {1280, 720}))
            if (l.element->object().name() == name) {
                engine::Vec2 c[4];
                l.corners(c);
                script_ << frame_ << " tap " << static_cast<int>((c[0].x + c[2].x) / 2) << " "
                        << static_cast<int>((c[0].y + c[2].y) / 2) << "\n";
                frame_ += kGap;
                auto* button = l.element->object().get_component<engine::Button>();
                ASSERT_NE(button, nullptr) << name;
                button->press_down();
                button->press_up();
                EXPECT_TRUE(button->click()) << name;
                world_.frames(kGap);
                return;
            }
        ADD_FAILURE() << name << " is not on screen";
    }
    std::string script() const { return script_.str(); }
    int last_frame() const { return frame_; }

private:
    testing_support::TestWorld world_;
    std::ostringstream script_;
    int frame_ = 30;
};

std::string run(const std::string& cmd, int& code) {
    testing_support::GameRun run = testing_support::run_game_command(cmd);
    code = run.exit_code;
    return run.output;
}

std::map<std::string, int> saved_ints(const fs::path& data) {
    std::string error;
    auto rows = engine::PreferenceDatabase::read_only_snapshot(data / "preferences.db", error);
    EXPECT_TRUE(rows.has_value()) << error;
    std::map<std::string, int> ints;
    if (rows)
        for (const auto& r : *rows)
            if (r.value.type() == engine::PreferenceType::kInt) ints[r.key] = r.value.as_int();
    return ints;
}

TEST(GarageJourney, BuysTheSecondCarItsPaintAndRimThenDrivesItIntoTheLevel) {
    Route route;
    for (const char* name : {"BT_Play_Click", "BT_CAR_Next", "BT_BUYCAR", "BT_Modify_Open", "Modify_BT_1", "Slot_2",
                             "BT_Modify_BUY_YES", "Modify_BT_2", "Slot_2", "BT_Modify_BUY_YES", "Slot_1",
                             "BT_Modify_Close", "BT_CarSelect_NEXT", "BT_Partner_Next", "BT_Play"})
        route.tap(name);
    ASSERT_FALSE(HasFailure());

    fs::path data = fs::temp_directory_path() / ("drift_garage_journey_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string game = std::string(GAME_BINARY) + " --headless --log --seed 5 --data-dir " + data.string();
    // A first launch writes the fresh saved game; then the second car is taken back and the purse set.
    int code = 0;
    std::string out = run(game + " --frames 5", code);
    ASSERT_EQ(code, 0) << out;
    {
        engine::PreferenceDatabase db;
        ASSERT_EQ(db.open(data / "preferences.db").status, engine::PreferenceDatabase::OpenStatus::kOpen);
        const engine::PreferenceValue not_bought{0}, purse{kPurse};
        const std::vector<engine::PreferenceWrite> rows = {{game::keys::CAR_2_BUY, &not_bought},
                                                           {game::keys::CURRENT_GOLD, &purse}};
        ASSERT_FALSE(db.write(rows).has_value());
        db.close();
    }
    const std::map<std::string, int> before = saved_ints(data);
    ASSERT_EQ(before.at("CAR_2_BUY"), 0);

    std::ofstream(data / "garage.script") << route.script();
    out = run(game + " --frames " + std::to_string(route.last_frame() + 500) + " --input-script " +
                  (data / "garage.script").string(),
              code);
    const std::map<std::string, int> after = saved_ints(data);
    fs::remove_all(data);
    ASSERT_EQ(code, 0) << out;

    std::size_t pos = 0;
    for (const char* scene : {"Splash", "Loading", "PlayArea_Final"}) {
        pos = out.find("Scene \"" + std::string(scene) + "\" is in", pos);
        ASSERT_NE(pos, std::string::npos) << "never reached " << scene << "\n" << route.script() << out;
        ++pos;
    }
    EXPECT_EQ(out.find("Error in"), std::string::npos) << out;

    const std::map<std::string, int> expect = {
        {"CAR_2_BUY", 1},
        {"CURRENT_GOLD", 0},
        {"CAR_2_COLOR", 2},
        {"CAR_2_COLOR_TEXTURE_2", 1},
        {"CAR_2_COLOR_TEXTURE_3", 0},
        // Rim 2 was bought (and so selected), then rim 1 selected again.
        {"CAR_2_WHEEL_TEXTURE_2", 1},
        {"CAR_2_WHEEL", 1},
        {"SELECTED_CAR_INDEX", 2},
        {"SELECTED_PARTNER_INDEX", before.at("SELECTED_PARTNER_INDEX") + 1},
        // Nothing of the first car changed.
        {"CAR_1_COLOR", before.at("CAR_1_COLOR")},
        {"CAR_1_WHEEL", before.at("CAR_1_WHEEL")},
    };
    for (const auto& [key, value] : expect) {
        ASSERT_TRUE(after.count(key)) << key << " is not saved";
        EXPECT_EQ(after.at(key), value) << key << "\n" << route.script();
    }
}

}  // namespace
