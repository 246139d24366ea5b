// A fresh save, as the game leaves it after a first level: the per-frame keys the car publishes are
// in the saved file with their types, even when their only value so far is 0, so another program
// reading the save finds them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_database.hpp"

namespace {

namespace keys = game::keys;
using engine::PreferenceType;

TEST(FreshSave, TheCarsPerFrameKeysAreSavedWithTheirTypesFromTheFirstLevel) {
    char tmpl[] = "/tmp/drift-garage-fresh-save-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    std::ostringstream cmd;
    // Ten seconds of level 1 on a fresh install, in the simulator: the car stands, never drifts.
    cmd << GAME_BINARY << " --headless --level 1 --frames 600 --seed 1 --data-dir " << dir << " 2>&1";
    FILE* pipe = popen(cmd.str().c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out += buf.data();
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    std::string error;
    auto rows = engine::PreferenceDatabase::read_only_snapshot(dir / "preferences.db", error);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(rows) << error;
    std::map<std::string, engine::PreferenceValue> saved;
    for (auto& row : *rows) saved.emplace(row.key, row.value);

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
