// A fresh save, as the game leaves it after a first level: the per-frame keys the car publishes are
// in the saved file with their types, even when their only value so far is 0, so another program
// reading the save finds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_database.hpp"
#include "support/game_run.hpp"

namespace {

namespace keys = game::keys;
using engine::PreferenceType;

TEST(FreshSave, TheCarsPerFrameKeysAreSavedWithTheirTypesFromTheFirstLevel) {
    // Ten seconds of level 1 on a fresh install, in the simulator: the car stands, never drifts.
    const auto game = testing_support::saved_game_after(GAME_BINARY, "--headless --level 1 --frames 600 --seed 1");
    ASSERT_TRUE(game.keys) << game.why;
    std::map<std::string, engine::PreferenceValue> saved = *game.keys;

    const struct {
        keys::Key key;
        PreferenceType type;
        float value;
    } expected[] = {
        {keys::DRIFT_START, PreferenceType::kInt, 0},
        {keys::CAM_VIEW, PreferenceType::kInt, 0},
        {keys::CAR_SPEED_CHK, PreferenceType::kFloat, -1},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(e.key));
        auto it = saved.find(std::string(e.key));
        ASSERT_NE(it, saved.end()) << "not in the saved file";
        EXPECT_EQ(it->second.type(), e.type);
        if (e.value >= 0) {
            EXPECT_EQ(it->second.as_float(), e.value);
        }
    }
}

}  // namespace
