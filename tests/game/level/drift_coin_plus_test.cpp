// The drift counter: five coins a second while the drift flag is up, paid into the purse and the
// level's tally one second after it falls, a resumed drift that keeps its count, and the labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/level/DriftCoin_Plus.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/text.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::DriftCoin_Plus;
using testing_support::TestWorld;

constexpr int kPurse = 100;

// A level interface with the counter, its panel and its two labels, started.
struct Rig {
    Rig() {
        w.prefs().set_int(keys::CURRENT_GOLD, kPurse);
        // What the last level left behind.
        w.prefs().set_int(keys::GamePlayDrift_Coin, 7);
        w.prefs().set_int(keys::DRIFT_START, 0);
        DriftCoin_Plus::DriftCoin_Value = 3;
        engine::Object& canvas = w->create_object("Canvas");
        counter = &canvas.add_component<DriftCoin_Plus>();
        engine::Object& panel = w->create_object("Drift Panel", &canvas);
        panel.set_active(false);
        counter->Drift_Obj = &panel;
        counter->DriftCoin_TXT = &w->create_object("Drift Coins", &panel).add_component<engine::Text>();
        counter->Coin_TXT = &w->create_object("Tally", &canvas).add_component<engine::Text>();
        w.frames(1);
    }
    // Holds the drift flag at `value` for `seconds`, keeping the highest count seen.
    void hold(int value, double seconds) {
        w.prefs().set_int(keys::DRIFT_START, value);
        const double end = w->time().time() + seconds;
        while (w->time().time() + 1e-9 < end) {
            w.frames(1);
            peak = std::max(peak, DriftCoin_Plus::DriftCoin_Value);
        }
    }
    bool panel_shown() const { return counter->Drift_Obj->active_self(); }
    int paid() { return w.prefs().get_int(keys::CURRENT_GOLD) - kPurse; }
    int tally() { return w.prefs().get_int(keys::GamePlayDrift_Coin); }

    TestWorld w;
    DriftCoin_Plus* counter = nullptr;
    float peak = 0;
};

TEST(DriftCoinPlus, StartShowsAZeroTallyAndAZeroDrift) {
    Rig r;
    EXPECT_EQ(r.counter->Coin_TXT->text(), "0");
    EXPECT_EQ(r.counter->DriftCoin_TXT->text(), "+0");
    EXPECT_EQ(r.tally(), 0);
    EXPECT_EQ(r.paid(), 0) << "the purse is never reset";
    EXPECT_FALSE(r.panel_shown());
}

struct Stretch {
    int value;
    double seconds;
};
struct TimingCase {
    const char* name;
    // The drift flag before it falls for the last time.
    std::vector<Stretch> script;
    float peak;
    // Paid 0.95 s after the last fall, and 1.05 s after it.
    int paid_before;
    int paid_after;
};

TEST(DriftCoinPlus, DriftTimingTable) {
    const TimingCase cases[] = {
        {"just over a second", {{1, 1.05}}, 5, 0, 5},
        {"shorter than a coin", {{1, 0.1}}, 0, 0, 0},
        // 2 coins, a 0.5 s pause, 5 more: one payment of 7 after the final end.
        {"resumed within 0.8 s", {{1, 0.5}, {0, 0.5}, {1, 1.05}}, 7, 0, 7},
        // The pause outlasts the wait before the new drift's first coin: the first 2 are paid on
        // time and the new drift counts from 0.
        {"resumed after 0.9 s", {{1, 0.5}, {0, 0.9}, {1, 0.5}}, 2, 2, 4},
        // A flick back to 1 that earns nothing before falling again moves the payout to the end.
        {"flick within the wait", {{1, 0.5}, {0, 0.5}, {1, 0.1}}, 2, 0, 2},
    };
    for (const TimingCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r;
        for (const Stretch& s : k.script) r.hold(s.value, s.seconds);
        EXPECT_TRUE(r.panel_shown());
        EXPECT_EQ(r.peak, k.peak);
        EXPECT_EQ(DriftCoin_Plus::DriftCoin_Value, k.peak);
        r.hold(0, 0.95);
        EXPECT_EQ(r.paid(), k.paid_before);
        EXPECT_TRUE(r.panel_shown()) << "the panel shows the final count for the second of the wait";
        EXPECT_EQ(r.counter->DriftCoin_TXT->text(), "+" + std::to_string(static_cast<int>(k.peak)));
        r.hold(0, 0.1);
        EXPECT_EQ(r.paid(), k.paid_after);
        EXPECT_EQ(r.tally(), k.paid_after);
        EXPECT_EQ(r.counter->Coin_TXT->text(), std::to_string(k.paid_after));
        EXPECT_FALSE(r.panel_shown());
        EXPECT_EQ(r.counter->DriftCoin_TXT->text(), "+0");
        EXPECT_FALSE(r.counter->Starting);
        // Nothing more comes later.
        r.hold(0, 2.0);
        EXPECT_EQ(r.paid(), k.paid_after);
    }
}

TEST(DriftCoinPlus, OtherFlagValuesNeitherStartNorStopACount) {
    Rig r;
    for (int value : {2, -1}) {
        r.hold(value, 1.0);
        EXPECT_FALSE(r.counter->Starting) << value;
        EXPECT_FALSE(r.panel_shown()) << value;
        EXPECT_EQ(DriftCoin_Plus::DriftCoin_Value, 0) << value;
    }
    r.hold(1, 0.5);
    // Coins at 0.2 and 0.4 s; the tick at 0.6 s sees the flag at 2, counts and stops counting.
    r.hold(2, 0.6);
    r.hold(-1, 1.5);
    EXPECT_TRUE(r.counter->Starting);
    EXPECT_TRUE(r.panel_shown());
    EXPECT_EQ(DriftCoin_Plus::DriftCoin_Value, 3);
    EXPECT_EQ(r.paid(), 0);
    r.hold(0, 1.05);
    EXPECT_EQ(r.paid(), 3);
    EXPECT_EQ(r.tally(), 3);
    EXPECT_FALSE(r.panel_shown());
}

}  // namespace
