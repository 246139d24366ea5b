// Resetting progress leaves the store as a first launch does, settings kept.

#include "game/saved_state/progress_reset.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/saved_state/car_key.hpp"
#include "game/saved_state/first_run_blocks.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace {

namespace keys = game::keys;
using engine::PreferenceStore;

// What a first launch leaves: the menu, the garage and the free-coin clock each start once.
PreferenceStore first_launch() {
    PreferenceStore p = PreferenceStore::in_memory();
    game::first_run::menu_block(p);
    game::first_run::garage_block(p);
    game::first_run::clock_block(p);
    return p;
}

void expect_same(const PreferenceStore& a, const PreferenceStore& b, const std::string& key) {
    EXPECT_EQ(a.get_int(key), b.get_int(key)) << key;
    EXPECT_FLOAT_EQ(a.get_float(key), b.get_float(key)) << key;
    EXPECT_EQ(a.is_set(key), b.is_set(key)) << key;
}

TEST(ProgressReset, WritesExactlyTheValuesOfAFirstLaunch) {
    PreferenceStore played = first_launch();
    // A while of play: coins, levels, purchases, the garage's choices, the rate prompt, the clock.
    played.set_int(keys::CURRENT_GOLD, 123456);
    played.set_int(keys::LVL_NO, 7);
    played.set_int(keys::LVL_COMPLETED, 9);
    played.set_int(keys::CAR_1_ENGINE, 5800);
    played.set_float(keys::CAR_1_ENGINE_SLOT, 0.8f);
    played.set_int(keys::CAR_2_NITRO_BUY, 1);
    played.set_int(game::car_key(2, keys::suffix::TCS_BUY), 1);
    played.set_int(game::car_key(1, keys::suffix::WHEEL_TEXTURE_, 4), 1);
    played.set_int(keys::SELECTED_CAR_INDEX, 2);
    played.set_int(keys::RATE_CLICK, 1);
    played.set_int(keys::GamePlayDrift_Coin, 40);
    played.set_float(keys::FREECOIN_ENABLE_TIME, 99.0f);
    played.set_string(keys::EXIT_TIME, "12345");
    played.set_float("BEST_TIME_3", 61.5f);
    played.set_int("BEST_STARS_3", 2);

    game::reset_progress(played);
    const PreferenceStore fresh = first_launch();
    for (const std::string& key : game::progress_keys()) expect_same(played, fresh, key);
    EXPECT_EQ(played.get_string(keys::EXIT_TIME), "");
    EXPECT_EQ(played.get_int(keys::CURRENT_GOLD), 500);
    EXPECT_FALSE(played.has_pending()) << "the reset is stored at once";
}

TEST(ProgressReset, KeepsThePlayersSettings) {
    PreferenceStore p = first_launch();
    p.set_float(keys::SOUND_VOLUME, 0.25f);
    p.set_float(keys::MUSIC_VOLUME, 0.5f);
    p.set_int(keys::MUSIC, 1);
    p.set_int(keys::RENDER_QUALITY, 2);
    p.set_int(keys::WINDOW_FULLSCREEN, 1);
    p.set_int(keys::WINDOW_WIDTH, 1600);
    p.set_int(keys::VSYNC_OFF, 1);
    p.set_int(keys::FRAME_COUNTER, 1);
    game::reset_progress(p);
    EXPECT_FLOAT_EQ(p.get_float(keys::SOUND_VOLUME), 0.25f);
    EXPECT_FLOAT_EQ(p.get_float(keys::MUSIC_VOLUME), 0.5f);
    EXPECT_EQ(p.get_int(keys::MUSIC), 1);
    EXPECT_EQ(p.get_int(keys::RENDER_QUALITY), 2);
    EXPECT_EQ(p.get_int(keys::WINDOW_FULLSCREEN), 1);
    EXPECT_EQ(p.get_int(keys::WINDOW_WIDTH), 1600);
    EXPECT_EQ(p.get_int(keys::VSYNC_OFF), 1);
    EXPECT_EQ(p.get_int(keys::FRAME_COUNTER), 1);
}

// Every key constant of pref_keys.hpp is either a setting or reset, so a key added later is not
// forgotten by the reset button.
TEST(ProgressReset, CoversEveryKeyOfTheKeyList) {
    // This file sits at tests/game/saved_state/ in the source tree.
    const auto root = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "..";
    std::ifstream in(root / "game" / "saved_state" / "pref_keys.hpp");
    ASSERT_TRUE(in) << "cannot read pref_keys.hpp";
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    const std::vector<std::string> progress = game::progress_keys();
    const std::set<std::string> reset(progress.begin(), progress.end());
    const std::regex constant(R"re(inline constexpr Key (\w+) = "(\w+)";)re");
    int keys_seen = 0;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), constant); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1], value = (*it)[2];
        // The suffixes make per-car keys, which progress_keys() spells out.
        if (value.front() == '_') continue;
        // The prefixes make per-level keys ("BEST_TIME_3"), spelled out the same way.
        if (value.back() == '_') {
            EXPECT_TRUE(reset.count(value + "1") && reset.count(value + "10")) << name << " per level is not reset";
            continue;
        }
        ++keys_seen;
        EXPECT_TRUE(game::is_setting_key(value) || reset.count(value)) << name << " is neither a setting nor reset";
    }
    EXPECT_GT(keys_seen, 50);
}

}  // namespace
