// The garage controller with index keys a save should not hold: the current car, the partner, the
// control mode and the paint, rim and sticker selections are read into their ranges first, so the
// shops sell only for a car that exists and no marker is looked up outside its list.

#include "game/garage/CAR_UPGRADE.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "game/saved_state/first_run_blocks.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::CAR_UPGRADE;

constexpr int kSmallest = std::numeric_limits<int>::min();
constexpr int kLargest = std::numeric_limits<int>::max();

struct GarageIndexes : ::testing::Test {
    void TearDown() override {
        CAR_UPGRADE::CAR_INDEX = 1;
        CAR_UPGRADE::PARTNER_INDEX = 1;
        CAR_UPGRADE::MODIFY_INDEX = 1;
    }
};

TEST_F(GarageIndexes, AStoredIndexOutsideItsRangeIsReadAsTheFirstChoice) {
    struct Case {
        int stored;
        int car, partner;  // the garage's current car and partner after its start
    };
    const Case cases[] = {{-1, 1, 1}, {0, 1, 1}, {3, 1, 3}, {7, 1, 1}, {kSmallest, 1, 1}, {kLargest, 1, 1}, {2, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        testing_support::TestWorld w;
        game::first_run::garage_block(w.prefs());
        for (keys::Key key : {keys::SELECTED_CAR_INDEX, keys::SELECTED_PARTNER_INDEX, keys::CONTROL_NO})
            w.prefs().set_int(key, c.stored);
        for (const char* key : {"CAR_1_COLOR", "CAR_1_WHEEL", "CAR_1_STICKER", "CAR_2_COLOR"})
            w.prefs().set_int(key, c.stored);
        // Every paint owned, so a selection that names a slot shows its marker.
        for (int n = 1; n <= 2; ++n)
            for (int k = 1; k <= 6; ++k)
                w.prefs().set_int("CAR_" + std::to_string(n) + "_COLOR_TEXTURE_" + std::to_string(k), 1);
        w.prefs().set_int(keys::CURRENT_GOLD, 100'000);
        auto& garage = w->create_object("Garage").add_component<CAR_UPGRADE>();
        for (int k = 0; k < 6; ++k) {
            auto& marker = w->create_object("Color_Selected").add_component<engine::RawImage>();
            marker.set_enabled(false);
            garage.Color_Selected.emplace_back(&marker);
        }
        std::set<std::string> written;
        w.prefs().set_write_listener([&](std::string_view key) { written.insert(std::string(key)); });
        w.frames(2);
        EXPECT_EQ(CAR_UPGRADE::CAR_INDEX, c.car);
        EXPECT_EQ(CAR_UPGRADE::PARTNER_INDEX, c.partner);
        // A control mode that is none of the three is left as it is (one of them is written back).
        EXPECT_EQ(w.prefs().get_int(keys::CONTROL_NO), c.stored);
        // A paint selection that names no slot marks none.
        int marked = 0;
        for (const auto& m : garage.Color_Selected) marked += m->enabled();
        EXPECT_EQ(marked, c.stored >= 1 && c.stored <= 6 ? 1 : 0);

        // Every shop sells for the current car, which exists.
        garage.BT_DRIVE_AWD();
        garage.BT_SS_TCS();
        garage.BT_SS_ESP();
        garage.BT_NITRO_BUY();
        const std::string car = "CAR_" + std::to_string(c.car) + "_";
        EXPECT_EQ(w.prefs().get_int(car + "AWD_BUY"), 1);
        EXPECT_EQ(w.prefs().get_int(car + "TCS_BUY"), 1);
        EXPECT_EQ(w.prefs().get_int(car + "ESP_BUY"), 1);
        garage.BT_Partner_Next();
        EXPECT_EQ(w.prefs().get_int(keys::SELECTED_PARTNER_INDEX), c.partner == 3 ? c.stored : c.partner + 1);
        w.prefs().set_write_listener(nullptr);
        for (const std::string& key : written)
            if (key.rfind("CAR_", 0) == 0) {
                EXPECT_TRUE(key.rfind("CAR_1_", 0) == 0 || key.rfind("CAR_2_", 0) == 0) << key;
                EXPECT_EQ(key.rfind(car, 0), 0u) << key << ": sold for another car";
            }
    }
}

}  // namespace
