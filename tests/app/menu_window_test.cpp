// A scripted click-through of the menu in a real window: settings, the music switch, a slider,
// the quit dialog and a level button, with a screenshot of each state in the test output.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "content/scenes/sound_object.hpp"
#include "game/front_end/Splash.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/drivers/gl/png_file.hpp"
#include "platform/drivers/test_display.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/game_run.hpp"
#include "support/test_world.hpp"

namespace {

namespace fs = std::filesystem;
namespace keys = game::keys;
constexpr engine::Vec2 kWindow{1280, 720};

// Where the menu's widgets sit at 1280x720, found from the menu's own layout.
class MenuPlaces {
public:
    MenuPlaces() {
        world.world().scenes().register_scene("Splash", {nullptr, [](engine::World& w, engine::SceneAssets*) {
                                                             content::build_sound_object(w);
                                                             content::build_menu(w, content::make_menu_art());
                                                         }});
        world->scenes().switch_now("Splash");
        menu = world->find("Main Camera")->get_component<game::Splash>();
    }
    engine::Vec2 centre(std::string_view name) {
        for (const auto& l : engine::lay_out_interface(world.world(), kWindow))
            if (l.element->object().name() == name) {
                engine::Vec2 c[4];
                l.corners(c);
                return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            }
        ADD_FAILURE() << name << " is not on screen";
        return {};
    }
    testing_support::TestWorld world;
    game::Splash* menu = nullptr;
};

std::string at(engine::Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

int run(const std::string& cmd, std::string& output) {
    testing_support::GameRun run = testing_support::run_game_command(cmd);
    output += run.output;
    return run.exit_code;
}

bool near(engine::Color a, engine::Color b, float tol = 0.1f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

TEST(MenuInAWindow, ScriptedClickThroughReachesEachStateAndTheLoadingScreen) {
    testing_support::TestDisplay display;
    if (!display.available()) GTEST_SKIP() << display.reason();

    MenuPlaces places;
    const engine::Vec2 settings = places.centre("BT_Setting");
    const engine::Vec2 level3 = places.centre("BT_Level_3");
    places.menu->BT_Setting();
    const engine::Vec2 music = places.centre("Music_BT");
    const engine::Vec2 slider = places.centre("Sound_Slider");
    const engine::Vec2 close = places.centre("BT_Setting_Close");
    places.menu->BT_Setting_Close();
    places.menu->BT_Quit();
    const engine::Vec2 no = places.centre("BT_Quit_NO");

    fs::path out = fs::path(TEST_OUTPUT_DIR);
    fs::create_directories(out);
    fs::path data = fs::temp_directory_path() / ("drift_menu_clicks_" + std::to_string(::getpid()));
    fs::remove_all(data);
    auto shot = [&out](const char* name) { return (out / name).string(); };
    std::ostringstream script;
    script << "20 shot " << shot("menu_1_main.png") << "\n"
           << "30 tap " << at(settings) << "\n"
           << "40 shot " << shot("menu_2_settings.png") << "\n"
           << "45 tap " << at(music) << "\n"
           << "55 drag " << at(slider) << " " << at({slider.x - 90, slider.y}) << "\n"
           << "65 shot " << shot("menu_3_music_off_slider_moved.png") << "\n"
           << "70 tap " << at(close) << "\n"
           << "80 key back\n"
           << "90 shot " << shot("menu_4_quit_dialog.png") << "\n"
           << "95 tap " << at(no) << "\n"
           << "105 shot " << shot("menu_5_back_to_main.png") << "\n"
           << "110 tap " << at(level3) << "\n"
           << "135 shot " << shot("menu_6_loading.png") << "\n";
    fs::create_directories(data);
    fs::path script_file = data / "clicks.script";
    std::ofstream(script_file) << script.str();

    std::string output;
    int code = run("SDL_AUDIODRIVER=dummy " + std::string(GAME_BINARY) + " --data-dir " + data.string() +
                       " --input-script " + script_file.string() + " --frames 140",
                   output);
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("Ended in scene \"Loading\""), std::string::npos) << output;

    {
        engine::PreferenceStore saved(data / "preferences.db");
        EXPECT_EQ(saved.get_int(keys::MUSIC), 1) << "the music switch was pressed";
        // Pressed at its middle, then dragged a quarter of its length to the left.
        EXPECT_NEAR(saved.get_float(keys::SOUND_VOLUME), 0.25f, 0.03f);
        EXPECT_EQ(saved.get_int(keys::LVL_NO), 3);
    }

    auto picture = [&](const char* name) {
        std::string err;
        auto t = drivers::read_png(out / name, err);
        EXPECT_TRUE(t) << name << ": " << err;
        return t;
    };
    auto main1 = picture("menu_1_main.png"), settings_shot = picture("menu_2_settings.png"),
         changed = picture("menu_3_music_off_slider_moved.png"), quit = picture("menu_4_quit_dialog.png"),
         main2 = picture("menu_5_back_to_main.png"), loading = picture("menu_6_loading.png");
    ASSERT_TRUE(main1 && settings_shot && changed && quit && main2 && loading);

    // The settings frame's gold rim, left of the switches; not there on the main panel.
    const int rim_x = 640 - 380 + 3, rim_y = 360;
    EXPECT_TRUE(near(settings_shot->pixel(rim_x, rim_y), {1, 0.7f, 0.15f})) << "settings panel drawn";
    EXPECT_FALSE(near(main1->pixel(rim_x, rim_y), {1, 0.7f, 0.15f}));
    // The music icon turned red (off) where it was blue (on).
    auto mx = static_cast<int>(music.x), my = static_cast<int>(music.y) + 30;
    EXPECT_GT(settings_shot->pixel(mx, my).b, settings_shot->pixel(mx, my).r);
    EXPECT_GT(changed->pixel(mx, my).r, changed->pixel(mx, my).b);
    // The quit dialog dims the menu: the play button is darker behind it, and back again after NO.
    engine::Vec2 play = places.centre("BT_Play_Click");
    auto px = static_cast<int>(play.x) - 120, py = static_cast<int>(play.y) + 30;
    auto bright = [](engine::Color c) { return c.r + c.g + c.b; };
    EXPECT_LT(bright(quit->pixel(px, py)), 0.7f * bright(main1->pixel(px, py)));
    EXPECT_NEAR(bright(main2->pixel(px, py)), bright(main1->pixel(px, py)), 0.25f);
    // The loading screen's start gantry (its lamps on row 69 of the 288-row picture): the fifth
    // lamp is still dark.
    EXPECT_TRUE(near(loading->pixel(965, 172), {0.25f, 0.08f, 0.08f}, 0.12f));
    fs::remove_all(data);
}

}  // namespace
