// The shop's tab buttons: the open tab's button grows toward 1.1 by real time, the same in a second
// at 20, 30, 60 and 144 frames a second.

#include "game/garage/Color_BT_Scale.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/garage/CAR_UPGRADE.hpp"
#include "platform/engine/core/object.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

class ColorBtScaleAtFrameRateTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { game::CAR_UPGRADE::MODIFY_INDEX = kept_; }
    int kept_ = game::CAR_UPGRADE::MODIFY_INDEX;
};

TEST_P(ColorBtScaleAtFrameRateTest, OpenTabsButtonGrowsTheSameInHalfASecond) {
    const int fps = GetParam();
    TestWorld w(1.0f / static_cast<float>(fps));
    // A stopped game clock does not stop the shop.
    w->time().set_time_scale(0);
    auto& tabs = w->create_object("Modify_Panel").add_component<game::Color_BT_Scale>();
    for (const char* name : {"Color", "Rim", "Sticker"}) tabs.main_BT.emplace_back(&w->create_object(name));
    tabs.main_BT[0]->transform().set_local_scale({1.1f, 1.1f, 1.1f});
    game::CAR_UPGRADE::MODIFY_INDEX = 2;
    w.frames(fps / 2);
    // Half the way each 1/60 s: 30 halvings in half a second.
    const float left = std::pow(0.5f, 30.0f);
    EXPECT_NEAR(tabs.main_BT[1]->transform().local_scale().x, 1.1f - 0.1f * left, 1e-5f);
    EXPECT_NEAR(tabs.main_BT[0]->transform().local_scale().y, 1.0f + 0.1f * left, 1e-5f);
    EXPECT_FLOAT_EQ(tabs.main_BT[2]->transform().local_scale().z, 1.0f);
}

TEST_P(ColorBtScaleAtFrameRateTest, SlowTabGrowsTheSameInHalfASecond) {
    const int fps = GetParam();
    TestWorld w(1.0f / static_cast<float>(fps));
    auto& tabs = w->create_object("Modify_Panel").add_component<game::Color_BT_Scale>();
    for (const char* name : {"Color", "Rim", "Sticker"}) tabs.main_BT.emplace_back(&w->create_object(name));
    tabs.Speed = 0.02f;
    game::CAR_UPGRADE::MODIFY_INDEX = 3;
    w.frames(fps / 2);
    EXPECT_NEAR(tabs.main_BT[2]->transform().local_scale().x, 1.1f - 0.1f * std::pow(0.98f, 30.0f), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, ColorBtScaleAtFrameRateTest, ::testing::Values(20, 30, 60, 144),
                         [](const ::testing::TestParamInfo<int>& rate) { return std::to_string(rate.param) + "fps"; });

}  // namespace
