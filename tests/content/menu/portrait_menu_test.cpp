// The menu and the garage held upright (720x1280): the menu's title, Play, level choice and small
// buttons are laid out for the tall window, not the landscape menu shrunk into its middle; in the
// garage the free coins stand under the purse, clear of the title and of BACK at every window, the
// car arrows stand out at the turntable's sides instead of over the car's roof, and no two of the
// panel's controls overlap. Landscape keeps its other places.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/laid_out_boxes.hpp"
#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "content/scenes/sound_object.hpp"
#include "game/front_end/Splash.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::Box;
using testing_support::box_of;
using testing_support::size_text;

const content::MenuArt& art() {
    static const content::MenuArt a = content::make_menu_art();
    return a;
}

class PortraitMenu : public ::testing::Test {
protected:
    void SetUp() override {
        w->scenes().register_scene("Splash", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                  content::build_sound_object(world);
                                                  content::build_menu(world, art());
                                              }});
        w->scenes().switch_now("Splash");
        w.frames(1);
        menu = w->find("Main Camera")->get_component<game::Splash>();
    }
    // The window box of the widget at `path` under `root` ("Above_Banner/BT_Play_Click").
    Box box(engine::Object& root, const std::string& path, engine::Vec2 window) {
        engine::Object* o = &root;
        for (std::size_t at = 0; o && at <= path.size();) {
            const std::size_t slash = std::min(path.find('/', at), path.size());
            o = o->find_child(path.substr(at, slash - at));
            at = slash + 1;
        }
        EXPECT_NE(o, nullptr) << path;
        for (const auto& l : engine::lay_out_interface(w.world(), window))
            if (o && &l.element->object() == o) return box_of(l);
        ADD_FAILURE() << path << " is not laid out at " << size_text(window);
        return {};
    }
    static float width(const Box& b) { return b.right - b.left; }

    testing_support::TestWorld w;
    game::Splash* menu = nullptr;
};

TEST_F(PortraitMenu, TheMenuHeldUprightIsLaidOutForTheTallWindow) {
    engine::Object& main = *menu->Splash_Obj;
    const engine::Vec2 tall{720, 1280}, wide{1280, 720};
    const Box play = box(main, "Above_Banner/BT_Play_Click", tall);
    const Box title = box(main, "Above_Banner/Title", tall);
    const Box first = box(main, "Above_Banner/BT_Level_1", tall);
    const Box last = box(main, "Above_Banner/BT_Level_10", tall);
    const Box quit = box(main, "Above_Banner/BT_Quit", tall);
    // Shrunk into the middle, Play was under a third of the window's width; upright it takes more
    // than two fifths, and the title stands above Play, Play above the levels, the levels above QUIT.
    EXPECT_GT(width(play), 0.4f * tall.x);
    EXPECT_LT(title.bottom, play.top);
    EXPECT_LT(play.bottom, first.top);
    EXPECT_LT(last.bottom, quit.top);
    // The levels fill most of the width, inside it.
    EXPECT_GT(last.right - first.left, 0.6f * tall.x);
    EXPECT_GE(first.left, 0);
    EXPECT_LE(last.right, tall.x);
    // Landscape: Play left of the levels as it always was.
    EXPECT_LT(box(main, "Above_Banner/BT_Play_Click", wide).right, box(main, "Above_Banner/BT_Level_1", wide).left);
}

TEST_F(PortraitMenu, TheGarageUprightKeepsTheFreeCoinsAndTheCarArrowsClear) {
    menu->BT_Play_Click();
    w.frames(1);
    engine::Object& garage = *menu->CarSelect_Obj;
    ASSERT_TRUE(garage.active_self());
    const engine::Vec2 tall{720, 1280};
    // The title's box spans the screen's width: what stands at the top stands under it.
    const Box title = box(garage, "Above_Banner/Title", tall);
    for (const char* below : {"Above_Banner/BT_FreeCoin", "Above_Banner/Gold_Purse", "Above_Banner/BT_CarSelect_Back"})
        EXPECT_GT(box(garage, below, tall).top, title.bottom) << below;
    const std::vector<std::string> controls = {
        "Above_Banner/BT_CarSelect_Back", "Above_Banner/BT_CarSelect_NEXT", "Above_Banner/BT_FreeCoin",
        "Above_Banner/Gold_Purse",        "Above_Banner/BT_CAR_Prev",       "Above_Banner/BT_CAR_Next",
        "Above_Banner/Upgrades",          "Above_Banner/Drive_Aids",        "Above_Banner/BT_Modify_Open",
        "Above_Banner/Car_Detail_IMG",    "Above_Banner/Car_Name",
    };
    std::vector<Box> boxes;
    for (const std::string& c : controls) boxes.push_back(box(garage, c, tall));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << controls[i] << " and " << controls[j];
    // The arrows stand out at the sides, in the outer fifths of the window, where the car is not.
    EXPECT_LT(box(garage, "Above_Banner/BT_CAR_Prev", tall).right, 0.2f * tall.x);
    EXPECT_GT(box(garage, "Above_Banner/BT_CAR_Next", tall).left, 0.8f * tall.x);
    // Landscape keeps its places: the arrows close beside the car.
    const engine::Vec2 wide{1280, 720};
    EXPECT_GT(box(garage, "Above_Banner/BT_CAR_Prev", wide).left, 0.3f * wide.x);
}

// At every shape of window the free coins stand under the purse, clear of the title (beside the
// purse they touched "GARAGE" on a wide window), of the purse and of the drive card below.
TEST_F(PortraitMenu, TheFreeCoinsStandUnderThePurseClearOfTheTitleAtEveryWindow) {
    menu->BT_Play_Click();
    w.frames(1);
    engine::Object& garage = *menu->CarSelect_Obj;
    ASSERT_TRUE(garage.active_self());
    for (engine::Vec2 window : testing_support::kWindows) {
        SCOPED_TRACE(size_text(window));
        const Box free = box(garage, "Above_Banner/BT_FreeCoin", window);
        const Box purse = box(garage, "Above_Banner/Gold_Purse", window);
        EXPECT_GE(free.top, purse.bottom);
        EXPECT_LT(free.left, purse.right);
        EXPECT_GT(free.right, purse.left);
        for (const char* other : {"Above_Banner/Title", "Above_Banner/Drive_Aids", "Above_Banner/Car_Name",
                                  "Above_Banner/BT_CarSelect_Back"})
            EXPECT_FALSE(free.overlaps(box(garage, other, window))) << other;
        EXPECT_LE(free.right, window.x);
    }
}

}  // namespace
