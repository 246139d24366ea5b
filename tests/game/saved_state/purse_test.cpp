// Every payment into the purse and the level's tally stops at the largest 32-bit value instead of
// wrapping: diamonds, drift payouts, rewarded videos, the level-complete pay and double cash, and
// the garage's free coins, from an ordinary purse, a purse one coin short of full, and a purse
// stored as a number too big for an integer (read as the largest one).

#include "game/saved_state/purse.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "game/ads/AdsController.hpp"
#include "game/garage/CAR_UPGRADE.hpp"
#include "game/level/DriftCoin_Plus.hpp"
#include "game/level/PlayArea.hpp"
#include "game/props/Diamond_Collect.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using testing_support::TestWorld;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(SaturatingAdd, HoldsAtTheEndsOfTheRange) {
    struct Case {
        std::int32_t a, b, sum;
    };
    const Case cases[] = {
        {1000, 500, 1500}, {kMax - 1, 1, kMax}, {kMax - 1, 2, kMax},  {kMax, kMax, kMax},
        {kMax, kMin, -1},  {kMin, -1, kMin},    {kMin + 1, -5, kMin}, {-10, 4, -6},
    };
    for (const Case& c : cases) EXPECT_EQ(game::saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// Fills the purse and the tally for the case; a payer that clears the tally when it starts fills again.
using Fill_Up = std::function<void()>;

// One way the game pays coins; `tally` when it also adds to the level's tally.
struct Payment {
    const char* name;
    std::int32_t coins;
    bool tally;
    std::function<void(TestWorld&, const Fill_Up&)> pay;
};

void diamond(TestWorld& w, const Fill_Up&) {
    engine::Object& d = w->create_object("Diamond");
    auto& pickup = d.add_component<game::Diamond_Collect>();
    engine::Object& car = w->create_object("Car");
    pickup.on_trigger_enter(car.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1}));
}

void drift_payout(TestWorld& w, const Fill_Up& fill_up) {
    auto& counter = w->create_object("Canvas").add_component<game::DriftCoin_Plus>();
    w.frames(1);
    // The counter starts each level's tally at 0.
    fill_up();
    game::DriftCoin_Plus::DriftCoin_Value = 5;
    counter.start_routine(counter.Increase_Stop());
    w.run_for(1.1);
}

void video_reward(TestWorld& w, const Fill_Up&) {
    auto& ads = w->create_object("AdsController").add_component<game::AdsController>();
    ads.RewardedVideoAdRewardedEvent(ads_sdk::Placement{});
    w->destroy(ads.object());
    w.frames(1);
}

// The level's controller, started, with a level worth 50 coins and 100.5 s left.
game::PlayArea& finished_level(TestWorld& w) {
    auto& area = w->create_object("PlayArea").add_component<game::PlayArea>();
    w.frames(1);
    game::PlayArea::LVL_Coin = 50;
    game::PlayArea::timeLeft = 100.5f;
    return area;
}

void level_complete(TestWorld& w, const Fill_Up&) {
    game::PlayArea& area = finished_level(w);
    area.start_routine(area.LVL_Complete());
    w.run_for(0.2);
}

void double_cash(TestWorld& w, const Fill_Up&) {
    game::PlayArea& area = finished_level(w);
    game::PlayArea::Total_LVL_Coin = 250;
    area.BT_DoubleCash();
}

void garage_free_coins(TestWorld& w, const Fill_Up&) {
    auto& garage = w->create_object("Garage").add_component<game::CAR_UPGRADE>();
    garage.BT_FreeCoin();
}

const Payment kPayments[] = {
    {"Diamond", 1, true, diamond},
    {"DriftPayout", 5, true, drift_payout},
    {"RewardedVideo", 500, false, video_reward},
    {"LevelComplete", 250, false, level_complete},
    {"DoubleCash", 250, false, double_cash},
    {"GarageFreeCoins", 500, false, garage_free_coins},
};

// How full the purse (and the tally) is before the payment.
enum class Fill { Ordinary, OneShort, StoredTooBig };

class PaymentsSaturate : public ::testing::TestWithParam<std::tuple<Payment, Fill>> {
protected:
    void TearDown() override {
        game::PlayArea::LVL_Coin = 0;
        game::PlayArea::timeLeft = 300;
        game::PlayArea::Total_LVL_Coin = 0;
        game::DriftCoin_Plus::DriftCoin_Value = 0;
    }
};

TEST_P(PaymentsSaturate, ThePurseNeverWraps) {
    const auto& [payment, fill] = GetParam();
    TestWorld w;
    const Fill_Up fill_up = [&w, fill = fill] {
        for (keys::Key key : {keys::CURRENT_GOLD, keys::GamePlayDrift_Coin}) {
            if (fill == Fill::Ordinary) w.prefs().set_int(key, 1000);
            if (fill == Fill::OneShort) w.prefs().set_int(key, kMax - 1);
            // A save written elsewhere with 1e308: read as a float it is infinite, as an integer the largest.
            if (fill == Fill::StoredTooBig) w.prefs().set_float(key, std::numeric_limits<float>::infinity());
        }
    };
    fill_up();
    ASSERT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), fill == Fill::Ordinary   ? 1000
                                                     : fill == Fill::OneShort ? kMax - 1
                                                                              : kMax);
    payment.pay(w, fill_up);
    const std::int32_t expected = fill == Fill::Ordinary ? 1000 + payment.coins : kMax;
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), expected);
    if (payment.tally) {
        EXPECT_EQ(w.prefs().get_int(keys::GamePlayDrift_Coin), expected);
    }
}

std::string payment_name(const ::testing::TestParamInfo<std::tuple<Payment, Fill>>& info) {
    const char* fills[] = {"Ordinary", "OneShort", "StoredTooBig"};
    return std::string(std::get<0>(info.param).name) + "_" + fills[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Payments, PaymentsSaturate,
                         ::testing::Combine(::testing::ValuesIn(kPayments),
                                            ::testing::Values(Fill::Ordinary, Fill::OneShort, Fill::StoredTooBig)),
                         payment_name);

// A nearly full purse, a level's pay and its double cash: the purse and the level's total both
// stop at the largest value.
TEST(PaymentsSaturate, ALevelPayAndDoubleCashOnANearlyFullPurse) {
    TestWorld w;
    w.prefs().set_int(keys::CURRENT_GOLD, 2'147'483'000);
    game::PlayArea& area = finished_level(w);
    game::PlayArea::LVL_Coin = kMax - 100;
    area.start_routine(area.LVL_Complete());
    w.run_for(0.2);
    EXPECT_EQ(game::PlayArea::Total_LVL_Coin, kMax);
    area.BT_DoubleCash();
    EXPECT_EQ(game::PlayArea::Total_LVL_Coin, kMax);
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), kMax);
    game::PlayArea::LVL_Coin = 0;
    game::PlayArea::timeLeft = 300;
    game::PlayArea::Total_LVL_Coin = 0;
}

}  // namespace
