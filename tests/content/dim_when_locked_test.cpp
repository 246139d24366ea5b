// A button built from a face, an icon and a caption looks locked while it cannot be pressed: the
// garage's NEXT, locked while the car shown is not owned, is drawn as the renderer draws the
// menu's locked free-coin video button, and comes back once the car is bought.

#include <gtest/gtest.h>

#include "ads/ads_controller_fixture.hpp"
#include "content/scenes/splash_scene.hpp"
#include "game/front_end/DimWhenLocked.hpp"
#include "game/front_end/Splash.hpp"
#include "game/garage/CAR_UPGRADE.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_draw_list.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace {

namespace keys = game::keys;
using engine::Color;

// The colour the renderer draws a locked button's own picture of colour `c` with, as it draws
// the menu's free-coin video button while the cooldown runs.
Color drawn_when_locked(Color c) {
    testing_support::TestWorld w;
    engine::Object& canvas = w->create_object("Canvas");
    auto& picture = engine::layout::widget<engine::Image>(w.world(), "Locked", &canvas,
                                                          engine::layout::at({0.5f, 0.5f}, {}, {200, 80}));
    picture.set_color(c);
    picture.object().add_component<engine::Button>().set_interactable(false);
    const auto items =
        engine::build_ui_draw_list(engine::lay_out_interface(w.world(), {1280, 720}), {1280, 720}, nullptr);
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? c : items.front().color;
}

void expect_color(Color got, Color want, const char* what) {
    EXPECT_FLOAT_EQ(got.r, want.r) << what;
    EXPECT_FLOAT_EQ(got.g, want.g) << what;
    EXPECT_FLOAT_EQ(got.b, want.b) << what;
    EXPECT_FLOAT_EQ(got.a, want.a) << what;
}

class GarageLockLook : public testing_support::AdsControllerFixture {
protected:
    void TearDown() override {
        game::CAR_UPGRADE::CAR_INDEX = game::CAR_UPGRADE::PARTNER_INDEX = game::CAR_UPGRADE::MODIFY_INDEX = 1;
    }
};

TEST_F(GarageLockLook, TheLockedNextIsDrawnLikeTheLockedVideoButton) {
    w->scenes().register_scene("Splash", content::splash_scene());
    open();
    auto* menu = w->find("Main Camera")->get_component<game::Splash>();
    auto* garage = w->find("Garage")->get_component<game::CAR_UPGRADE>();
    ASSERT_TRUE(menu && garage && garage->BT_NEXT);
    menu->BT_Play_Click();
    w.frames(2);
    engine::Object& next = garage->BT_NEXT->object();
    auto* face = next.find_child("Face")->get_component<engine::Image>();
    auto* caption = next.find_child("Caption")->get_component<engine::Text>();
    auto* arrow = garage->NEXT_Arrow->get_component<engine::RawImage>();
    ASSERT_TRUE(face && caption && arrow);
    ASSERT_TRUE(garage->BT_NEXT->interactable());
    const Color face_open = face->color(), caption_open = caption->color(), arrow_open = arrow->color();

    // Car 2 shown, not owned: NEXT is locked and every part of it dims.
    w.prefs().set_int(keys::CAR_2_BUY, 0);
    w.prefs().set_int(keys::CURRENT_GOLD, 3500);
    garage->BT_CAR_Next();
    w.frames(2);
    ASSERT_FALSE(garage->BT_NEXT->interactable());
    expect_color(face->color(), drawn_when_locked(face_open), "face");
    expect_color(caption->color(), drawn_when_locked(caption_open), "caption");
    expect_color(arrow->color(), drawn_when_locked(arrow_open), "arrow");

    // Bought: the way on is open and looks it.
    garage->BT_BUYCAR();
    w.frames(2);
    ASSERT_TRUE(garage->BT_NEXT->interactable());
    expect_color(face->color(), face_open, "face");
    expect_color(caption->color(), caption_open, "caption");
    expect_color(arrow->color(), arrow_open, "arrow");
}

}  // namespace
