// The free-coin cooldown across real restarts of the game: a run quits with a cooldown stored,
// the wall clock moves (across daylight saving, or set back), and the next run takes the real time
// away off it, keeping within the hour; a run that was killed left no exit time, and the next run
// counts its cooldown down from launch.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace {

namespace keys = game::keys;

// A summer moment in a zone with daylight saving.
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr long kQuitMoment = 1'720'000'000;

int run_game(const std::filesystem::path& dir, long wall_clock, double offset, std::string& output, int frames = 3) {
    std::ostringstream cmd;
    cmd << "TZ='" << kZone << "' " << GAME_BINARY << " --headless --frames " << frames << " --seed 1 --data-dir " << dir
        << " --wall-clock " << wall_clock << " --clock-offset " << offset << " 2>&1";
    FILE* pipe = popen(cmd.str().c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) output += buf.data();
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CounterRestart : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/drift-garage-cooldown-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string log_text() const {
        std::ifstream in(dir / "game.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
};

TEST_F(CounterRestart, TimeAwayBetweenRunsComesOffTheStoredCooldown) {
    struct Case {
        float left_at_quit;
        long quit_moment;
        double away_seconds;
        float left_after;
        const char* sec_line;
    };
    const Case cases[] = {
        {3000, kQuitMoment, 600, 2400, "Sec Diff : 600\n"},
        {100, kQuitMoment, 200, 0, "Sec Diff : 200\n"},
        // Quit at 01:59 CET on 31 March 2024, back two minutes later at 03:01 CEST.
        {2999, 1'711'846'740, 120, 2879, "Sec Diff : 120\n"},
        // Quit at 02:59 CEST on 27 October 2024, back two minutes later at 02:01 CET.
        {2999, 1'729'990'740, 120, 2879, "Sec Diff : 120\n"},
        // The device clock was set back while the game was closed: longer, up to the hour.
        {3000, kQuitMoment, -600, 3600, "Sec Diff : -600\n"},
        {3000, kQuitMoment, -86'400, 3600, "Sec Diff : -86400\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quit_moment) + " + " + std::to_string(c.away_seconds));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            // The player took the free coins earlier: a cooldown is running.
            engine::PreferenceStore store(dir / "preferences.db");
            store.set_int(keys::One_Time_SET, 1);
            store.set_int(keys::FOUCUS_SSS, 0);
            store.set_float(keys::FREECOIN_ENABLE_TIME, c.left_at_quit);
            store.flush_sync();
        }
        std::string out;
        ASSERT_EQ(run_game(dir, c.quit_moment, 0, out), 0) << out;
        {
            engine::PreferenceStore store(dir / "preferences.db");
            EXPECT_EQ(store.get_int(keys::FOUCUS_SSS), 1);
            EXPECT_FALSE(store.get_string(keys::EXIT_TIME).empty());
            EXPECT_EQ(store.get_float(keys::FREECOIN_ENABLE_TIME), c.left_at_quit);
        }
        EXPECT_EQ(log_text().find("Sec Diff"), std::string::npos);

        ASSERT_EQ(run_game(dir, c.quit_moment, c.away_seconds, out), 0) << out;
        engine::PreferenceStore store(dir / "preferences.db");
        EXPECT_EQ(store.get_float(keys::FREECOIN_ENABLE_TIME), c.left_after);
        EXPECT_NE(log_text().find(c.sec_line), std::string::npos) << log_text();
        EXPECT_EQ(out.find("Last error"), std::string::npos) << out;
    }
}

// A run ended by a kill stores no exit time ("FOUCUS_SSS" stays 0): the next run counts the hour
// down from its first second, ten seconds of play taking ten off.
TEST_F(CounterRestart, AfterAKilledRunTheCooldownCountsDownFromLaunch) {
    {
        engine::PreferenceStore store(dir / "preferences.db");
        store.set_int(keys::One_Time_SET, 1);
        store.set_int(keys::FOUCUS_SSS, 0);
        store.set_float(keys::FREECOIN_ENABLE_TIME, 3600.0f);
        store.flush_sync();
    }
    std::string out;
    // 600 frames of 1/60 s on a stopped wall clock: ten seconds of play.
    ASSERT_EQ(run_game(dir, kQuitMoment, 0, out, 600), 0) << out;
    engine::PreferenceStore store(dir / "preferences.db");
    EXPECT_NEAR(store.get_float(keys::FREECOIN_ENABLE_TIME), 3590.0f, 1.0f);
}

}  // namespace
