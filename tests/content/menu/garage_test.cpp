// The garage in the menu scene: its first-run block, every handler's keys, purse and sounds (the
// edge cases as tables), the redraw's markers and tags, and its widgets clear of the banner strip.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "content/scenes/sound_object.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/front_end/Splash.hpp"
#include "game/garage/CAR_UPGRADE.hpp"
#include "game/garage/Color_BT_Scale.hpp"
#include "game/garage/Garage_Marks.hpp"
#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::car_key;
using game::CAR_UPGRADE;

// Made on first use and shared by every world in this file, as the table tests open a new menu for
// each case. The reference stays valid until the program ends.
const content::MenuArt& art() {
    static const content::MenuArt a = content::make_menu_art();
    return a;
}

// The menu scene with its sound object, in a world of its own.
struct Garage {
    // Only registers the scene. Nothing is built until open(), which lets a test write keys that
    // the garage's first-run block must already find.
    Garage() {
        w->scenes().register_scene("Splash", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                  content::build_sound_object(world);
                                                  content::build_menu(world, art());
                                              }});
    }
    // The three indices are static and outlive the world, so a test that moved on to car 2 or
    // partner 3 would otherwise hand that choice to the next one.
    ~Garage() { CAR_UPGRADE::CAR_INDEX = CAR_UPGRADE::PARTNER_INDEX = CAR_UPGRADE::MODIFY_INDEX = 1; }
    // Must run before menu, g or sm is used, as they are null until then. They are looked up after
    // a frame, once the objects of the new scene have started.
    void open() {
        w->scenes().switch_now("Splash");
        w.frames(1);
        menu = w->find("Main Camera")->get_component<game::Splash>();
        g = w->find("Garage")->get_component<CAR_UPGRADE>();
        sm = game::Sound_Manager::instance;
    }
    // Play counts of the three sound sources, in the order click, alert, purchase.
    struct Sounds {
        unsigned clicks, alerts, buys;
    };
    // The counts run on from the opening of the menu, so a test takes one reading before a press
    // and one after and compares the difference.
    Sounds sounds() const {
        return {sm->BT_Sound->play_count(), sm->BT_Sound_2->play_count(), sm->BT_Buy_Sound->play_count()};
    }
    int gold() { return w.prefs().get_int(keys::CURRENT_GOLD); }

    testing_support::TestWorld w;
    game::Splash* menu = nullptr;
    CAR_UPGRADE* g = nullptr;
    game::Sound_Manager* sm = nullptr;
};

// Holds a Garage of its own, so a test body can use w, g and menu directly after open(). The tests
// that loop over cases leave it unopened and make a fresh Garage per case.
class GarageTest : public ::testing::Test, protected Garage {};

TEST_F(GarageTest, TheFirstLaunchWritesTheGarageBlockWithThePanelHidden) {
    open();
    w.frames(1);
    // The car panel is still hidden here, so the keys below were written without the player ever
    // having gone to the garage.
    EXPECT_FALSE(menu->CarSelect_Obj->active_self());
    EXPECT_EQ(w.prefs().get_int(keys::FIRST_TIME_VALUES), 100);
    // The first run hands over the second car as owned; a test of its purchase has to set this key
    // back to 0.
    EXPECT_EQ(w.prefs().get_int(keys::CAR_2_BUY), 1);
    EXPECT_EQ(w.prefs().get_int(keys::CONTROL_NO), 3);
    // Control modes count from 1 and the pictures from 0, so mode 3 shows picture 2.
    EXPECT_EQ(g->Control_BT->texture(), g->Control_IMG[2]);
    EXPECT_EQ(CAR_UPGRADE::CAR_INDEX, 1);
    EXPECT_EQ(CAR_UPGRADE::PARTNER_INDEX, 1);
    // Every price label shows its price as a bare number.
    for (std::size_t i = 0; i < 6; ++i) {
        // Entry i belongs to slot i + 1 in the labels and prices alike.
        EXPECT_EQ(g->Color_BUY_TXT_Value[i]->text(), std::to_string(g->Color_Buy_Val[i]));
        EXPECT_EQ(g->Wheel_Rim_BUY_TXT_Value[i]->text(), std::to_string(g->Wheel_Rim_Buy_Val[i]));
        EXPECT_EQ(g->Sticker_BUY_TXT_Value[i]->text(), std::to_string(g->Sticker_Buy_Val[i]));
    }
}

// One press (or a few) from a set-up store: what the purse, the keys and the sounds say after.
struct HandlerCase {
    const char* name;
    std::map<std::string, int> given;  // keys written before the garage starts
    // Replaces the 500 coins a first launch gives.
    int gold;
    std::function<void(CAR_UPGRADE&, testing_support::TestWorld&)> press;
    // Only the keys named here are compared; others the press may write go unnoticed.
    std::map<std::string, int> expect;
    int gold_after;
    // How often each sound played during the press alone, not since the garage opened.
    unsigned clicks, alerts, buys;
    bool not_enough;
};

TEST_F(GarageTest, HandlersWriteTheirKeysChargeThePurseAndPlayTheirSounds) {
    // Needed between switching cars and buying, so that the garage has updated for the new car
    // before the next press.
    auto frame = [](testing_support::TestWorld& tw) { tw.frames(1); };
    const std::vector<HandlerCase> cases = {
        {"second car with exactly 3500",
         {{"CAR_2_BUY", 0}},
         3500,
         [&](CAR_UPGRADE& c, testing_support::TestWorld& tw) {
             // The one click comes from this step; the purchase itself plays only the purchase
             // sound. The price is 3500, so a purse of exactly that is enough and ends at 0.
             c.BT_CAR_Next();
             frame(tw);
             c.BT_BUYCAR();
         },
         {{"CAR_2_BUY", 1}, {"SELECTED_CAR_INDEX", 2}},
         0,
         1,
         0,
         1,
         false},
        {"second car with 3499",
         {{"CAR_2_BUY", 0}},
         3499,
         [&](CAR_UPGRADE& c, testing_support::TestWorld& tw) {
             // One coin short of the price: the step to the car clicks, the refused purchase
             // alerts, and neither the purse nor the ownership key changes.
             c.BT_CAR_Next();
             frame(tw);
             c.BT_BUYCAR();
         },
         {{"CAR_2_BUY", 0}},
         3499,
         1,
         1,
         0,
         true},
        {"rim 3 for 400 from 500",
         {},
         500,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) {
             // Pressed in the player's order: the tab, then the slot, which only opens the dialog,
             // then YES, which charges 400, marks the rim as owned and fits it at once.
             c.Modify_BT_2();
             c.BT_WheelRim_Buy_Select(3);
             c.BT_Modify_BUY_YES();
         },
         {{"CAR_1_WHEEL_TEXTURE_3", 1}, {"CAR_1_WHEEL", 3}},
         100,
         3,
         1,
         1,
         false},  // tab, slot, dialog close; the dialog opens with an alert
        {"owned rim 1 selects without a dialog",
         {{"CAR_1_WHEEL", 2}},
         500,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) { c.BT_WheelRim_Buy_Select(1); },
         {{"CAR_1_WHEEL", 1}},
         500,
         1,
         0,
         0,
         false},
        {"sticker 4 bought from its tab",
         {},
         500,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) {
             // Same path as the rim, through the third tab. Ownership goes to a key per slot,
             // while the fitted sticker is one key holding the slot's number.
             c.Modify_BT_3();
             c.BT_Sticker_Buy_Select(4);
             c.BT_Modify_BUY_YES();
         },
         {{"CAR_1_STICKER_TEXTURE_4", 1}, {"CAR_1_STICKER", 4}},
         500 - 400,
         3,
         1,
         1,
         false},
        {"paint 6 dearer than the purse",
         {},
         500,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) { c.BT_Color_Buy_Select(6); },
         {{"CAR_1_COLOR_TEXTURE_6", 0}, {"CAR_1_COLOR", 1}},
         500,
         1,
         1,
         0,
         true},
        {"AWD bought then selected",
         {},
         2000,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) {
             // The first press buys for 1450 (2000 - 1450 = 550) but leaves the drive type alone;
             // the second finds it owned and selects it for nothing. That makes two clicks and a
             // single purchase sound. The other car's key stays 0.
             c.BT_DRIVE_AWD();
             c.BT_DRIVE_AWD();
         },
         {{"CAR_1_AWD_BUY", 1}, {"CAR_1_WHEEL_TYPE", 1}, {"CAR_2_AWD_BUY", 0}},
         550,
         2,
         0,
         1,
         false},
        {"AWD with 500 coins",
         {},
         500,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) { c.BT_DRIVE_AWD(); },
         {{"CAR_1_AWD_BUY", 0}, {"CAR_1_WHEEL_TYPE", 3}},
         500,
         1,
         1,
         0,
         true},
        {"FWD is free and selected at once",
         {},
         500,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) { c.BT_DRIVE_FWD(); },
         {{"CAR_1_WHEEL_TYPE", 2}},
         500,
         1,
         0,
         0,
         false},
        {"TCS with exactly 1150 stays off",
         {},
         1150,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) { c.BT_SS_TCS(); },
         {{"CAR_1_TCS_BUY", 1}, {"CAR_1_TCS", 0}},
         0,
         1,
         0,
         1,
         false},
        {"TCS owned switches on",
         {{"CAR_1_TCS_BUY", 1}},
         0,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) { c.BT_SS_TCS(); },
         {{"CAR_1_TCS", 1}},
         0,
         1,
         0,
         0,
         false},
        {"ABS toggles 1, 0, 1 for nothing",
         {},
         0,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) {
             // ABS is on after a first launch, so three presses take it from 1 to 0, to 1 and to 0
             // again, each with a click and no charge.
             c.BT_SS_ABS();
             c.BT_SS_ABS();
             c.BT_SS_ABS();
         },
         {{"CAR_1_ABS", 0}},
         0,
         3,
         0,
         0,
         false},
        {"nitro for car 2 costs 1550",
         {},
         2000,
         [&](CAR_UPGRADE& c, testing_support::TestWorld& tw) {
             // The purchase goes to the car being looked at: 2000 - 1550 = 450, and car 1's nitro
             // key stays 0. The one click is the step to car 2.
             c.BT_CAR_Next();
             frame(tw);
             c.BT_NITRO_BUY();
         },
         {{"CAR_2_NITRO_BUY", 1}, {"CAR_1_NITRO_BUY", 0}},
         450,
         1,
         0,
         1,
         false},
        {"partner next three times ends at 3",
         {},
         500,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) {
             // Starts at partner 1, so two presses reach 3 and the third stays there instead of
             // wrapping round; it still clicks.
             for (int i = 0; i < 3; ++i) c.BT_Partner_Next();
         },
         {{"SELECTED_PARTNER_INDEX", 3}},
         500,
         3,
         0,
         0,
         false},
        {"free coins pay 500 without a sound",
         {},
         500,
         [](CAR_UPGRADE& c, testing_support::TestWorld&) { c.BT_FreeCoin(); },
         {},
         1000,
         0,
         0,
         0,
         false},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case, so keys, purse and sound counts start over, and its destructor
        // puts the static car and partner indices back to 1.
        Garage gar;
        gar.open();
        // Written after open(), so these values replace what the first-run block stored rather
        // than being overwritten by it. The frame that follows lets the garage take them in.
        for (const auto& [key, value] : c.given) gar.w.prefs().set_int(key, value);
        gar.w.prefs().set_int(keys::CURRENT_GOLD, c.gold);
        gar.w.frames(1);
        // Read after the set-up frame, so sounds played while opening are not counted as the
        // press's.
        const Garage::Sounds before = gar.sounds();
        c.press(*gar.g, gar.w);
        const Garage::Sounds after = gar.sounds();
        EXPECT_EQ(gar.gold(), c.gold_after);
        for (const auto& [key, value] : c.expect) EXPECT_EQ(gar.w.prefs().get_int(key), value) << key;
        EXPECT_EQ(after.clicks - before.clicks, c.clicks) << "clicks";
        EXPECT_EQ(after.alerts - before.alerts, c.alerts) << "alerts";
        EXPECT_EQ(after.buys - before.buys, c.buys) << "purchase sounds";
        EXPECT_EQ(gar.menu->NotEnough_Obj->active_self(), c.not_enough) << "not-enough dialog";
        // Holds for each case, whether the dialog was answered with YES or never opened.
        EXPECT_FALSE(gar.menu->BuyConfirm_Obj->active_self()) << "the buy dialog is closed again";
    }
}

TEST_F(GarageTest, TenStepsOfEachUpgradeThenAPressOnlyClicks) {
    // One upgrade: its handler, the key for its value and the key for the number of steps bought,
    // the value before the first step, what a step adds, and the text that starts its log line.
    struct Row {
        void (CAR_UPGRADE::*press)();
        keys::Key value, slot;
        int first, step;
        const char* log;
    };
    const Row rows[] = {
        {&CAR_UPGRADE::BT_Upgrade_Engine, keys::CAR_1_ENGINE, keys::CAR_1_ENGINE_SLOT, 4000, 200, "Engine....."},
        {&CAR_UPGRADE::BT_Upgrade_Speed, keys::CAR_1_SPEED, keys::CAR_1_SPEED_SLOT, 160, 9, "Speed....."},
        {&CAR_UPGRADE::BT_Upgrade_Brake, keys::CAR_1_BRAKE, keys::CAR_1_BRAKE_SLOT, 3000, 600, "Brake....."},
    };
    open();
    // With car 2 current the steps still go to car 1's keys.
    g->BT_CAR_Next();
    for (const Row& r : rows) {
        // Refilled for each upgrade, so that a lack of coins never stops one of the ten steps.
        w.prefs().set_int(keys::CURRENT_GOLD, 100000);
        for (int i = 1; i <= 10; ++i) {
            const int purse = gold();
            (g->*r.press)();
            // Every press adds one fixed step to the first-launch value: the engine's third gives
            // 4000 + 3 * 200 = 4600, its tenth 6000.
            EXPECT_EQ(w.prefs().get_int(r.value), r.first + i * r.step) << r.log << i;
            // The number of steps is stored as a float, unlike the value itself, so it has to be
            // read with get_float.
            EXPECT_FLOAT_EQ(w.prefs().get_float(r.slot), static_cast<float>(i));
            EXPECT_LT(gold(), purse);
            // The handler logs its prefix followed directly by the new value, for example
            // "Engine.....4200" after the first step.
            EXPECT_TRUE(engine::debug_log().contains(std::string(r.log) + std::to_string(r.first + i * r.step)));
        }
        // Taken after the tenth step, to show that the eleventh press adds a click and nothing
        // else. The engine stays at 6000, the speed at 160 + 90 = 250 and the brake at 3000 + 6000
        // = 9000.
        const Sounds before = sounds();
        const int purse = gold();
        (g->*r.press)();
        EXPECT_EQ(w.prefs().get_int(r.value), r.first + 10 * r.step) << r.log << " eleventh";
        EXPECT_EQ(gold(), purse);
        EXPECT_EQ(sounds().clicks, before.clicks + 1);
        EXPECT_EQ(sounds().buys, before.buys);
        EXPECT_EQ(sounds().alerts, before.alerts) << "no not-enough dialog once all steps are bought";
    }
}

// The price is a float and the purse an int. The check uses the full 99.5, so 99 coins are
// refused, although a price cut to 99 first would have let them through. The charge is cut to 99,
// so 100 coins leave 1.
TEST_F(GarageTest, AFractionalStepPriceIsComparedWholeAndChargedTruncated) {
    struct Case {
        int purse, after, steps;
    };
    for (const Case c : {Case{99, 99, 0}, Case{100, 1, 1}}) {
        Garage gar;
        gar.open();
        // The price is a field of the garage component, which exists only after open().
        gar.g->Engine_Val = 99.5f;
        gar.w.prefs().set_int(keys::CURRENT_GOLD, c.purse);
        gar.g->BT_Upgrade_Engine();
        EXPECT_EQ(gar.gold(), c.after) << c.purse;
        EXPECT_FLOAT_EQ(gar.w.prefs().get_float(keys::CAR_1_ENGINE_SLOT), static_cast<float>(c.steps)) << c.purse;
        // No step bought means the purchase was refused, and a refusal has to show the dialog.
        EXPECT_EQ(gar.menu->NotEnough_Obj->active_self(), c.steps == 0) << c.purse;
    }
}

TEST_F(GarageTest, PaintBoughtForCarTwoTouchesNoCarOneKey) {
    open();
    g->BT_CAR_Next();
    // The frame lets the garage settle on car 2 before the listener is set, so only writes caused
    // by the presses that follow are recorded.
    w.frames(1);
    std::vector<std::string> written;
    // Gets the name of each key as it is written. The name is copied into a string, since the view
    // need not stay valid after the call.
    w.prefs().set_write_listener([&written](std::string_view k) { written.emplace_back(k); });
    g->Modify_BT_1();
    g->BT_Color_Buy_Select(2);
    EXPECT_TRUE(menu->BuyConfirm_Obj->active_self());
    // The dialog itself does not know the slot: choosing one stores its number here until YES or
    // NO is pressed.
    EXPECT_EQ(g->Buy_Index, 2);
    g->BT_Modify_BUY_YES();
    EXPECT_EQ(w.prefs().get_int("CAR_2_COLOR_TEXTURE_2"), 1);
    EXPECT_EQ(w.prefs().get_int("CAR_2_COLOR"), 2);
    // Slot 2's price is entry 1, taken from the 500 coins of a first launch.
    EXPECT_EQ(gold(), 500 - g->Color_Buy_Val[1]);
    // rfind with position 0 finds the text only at the very start, so a result of 0 means the key
    // begins with "CAR_1_".
    for (const std::string& k : written) EXPECT_NE(k.rfind("CAR_1_", 0), 0u) << k;
}

TEST_F(GarageTest, ControlModeCyclesAndAnyOtherValueGoesToTheArrows) {
    struct Case {
        const char* name;
        int stored;  // 0: absent
        int after;
    };
    // Modes 1 and 2 step up by one and everything else goes to 1, which covers both the wrap from
    // 3 and a key that was never stored.
    for (const Case c : {Case{"from 1", 1, 2}, Case{"from 2", 2, 3}, Case{"from 3", 3, 1}, Case{"absent", 0, 1}}) {
        Garage gar;
        // The mark that the first-run block has already run must be there before open(); otherwise
        // that block would store mode 3 and the key would not be absent.
        if (c.stored == 0) {
            // An install whose garage block has run but never stored a control mode.
            gar.w.prefs().set_int(keys::FIRST_TIME_VALUES, 100);
        }
        gar.open();
        // The other cases go the opposite way: they write after open(), over the mode 3 that the
        // first run stored.
        if (c.stored != 0) gar.w.prefs().set_int(keys::CONTROL_NO, c.stored);
        const unsigned clicks = gar.sounds().clicks;
        gar.g->Controll_Click();
        EXPECT_EQ(gar.w.prefs().get_int(keys::CONTROL_NO), c.after) << c.name;
        EXPECT_EQ(gar.g->Control_BT->texture(), gar.g->Control_IMG[static_cast<std::size_t>(c.after - 1)]) << c.name;
        EXPECT_EQ(gar.sounds().clicks, clicks + 1) << c.name;
    }
}

TEST_F(GarageTest, TheRedrawMarksOnlyWhatIsSelectedAndOwned) {
    struct Case {
        const char* name;
        int selected, owned;  // paint slot selected, and whether its ownership key is 1
        int marker;           // the slot showing a marker, 0 none
    };
    const Case cases[] = {
        {"first-run paint 1", 1, 1, 1},
        {"paint 4 owned", 4, 1, 4},
        {"paint 4 selected but not owned", 4, 0, 0},
        {"owned as 2 is not owned", 4, 2, 0},
    };
    for (const Case& c : cases) {
        Garage gar;
        gar.open();
        // Both keys are written over the first-run values, and the next frame's redraw reads them;
        // no handler is called.
        gar.w.prefs().set_int("CAR_1_COLOR", c.selected);
        gar.w.prefs().set_int("CAR_1_COLOR_TEXTURE_" + std::to_string(c.selected), c.owned);
        gar.w.frames(1);
        for (int k = 1; k <= 6; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            // A marker needs both conditions, selected and owned, so a slot selected without being
            // owned leaves all six markers off.
            EXPECT_EQ(gar.g->Color_Selected[i]->enabled(), k == c.marker) << c.name << " slot " << k;
            // Paint 1 is owned from the first run and so never has a price tag, whichever slot is
            // selected. For "owned as 2", slot 4 keeps its tag because only the value 1 counts as
            // owned.
            const bool owned = k == 1 || (k == c.selected && c.owned == 1);
            EXPECT_EQ(gar.g->ColorPrice_Value[i]->active_self(), !owned) << c.name << " tag " << k;
        }
    }
}

TEST_F(GarageTest, TheSecondCarsBuyPanelLocksTheWayOnUntilItIsBought) {
    open();
    // The first run gives car 2 away, so it is taken back to make the purchase panel appear.
    w.prefs().set_int(keys::CAR_2_BUY, 0);
    w.prefs().set_int(keys::CURRENT_GOLD, 3500);
    g->BT_CAR_Next();
    // The panel, the lock on the way on and the pictures are updated by the frame, not by the
    // press.
    w.frames(1);
    EXPECT_TRUE(g->CarBuy_Obj->active_self());
    EXPECT_EQ(g->CarPrice_TXT->text(), "3500 $");
    EXPECT_FALSE(g->BT_NEXT->interactable());
    EXPECT_EQ(g->Nitro_Price_TXT->text(), "1550 $");
    // Car 2's pictures are at entry 1.
    EXPECT_EQ(g->Car_Detail_IMG->texture(), g->Car_Detail_Texture[1]);
    EXPECT_EQ(g->Color_BOX[0]->texture(), g->CAR_2_IMG[0]);
    EXPECT_FALSE(g->All_Car[0]->active_self());
    g->BT_BUYCAR();
    // Again a frame before looking: the purchase has written the key, and the redraw takes the
    // panel away and frees the button.
    w.frames(1);
    EXPECT_FALSE(g->CarBuy_Obj->active_self());
    EXPECT_TRUE(g->BT_NEXT->interactable());
    EXPECT_EQ(gold(), 0);
}

TEST_F(GarageTest, FreeCoinsLockTheirButtonForTwoAndAHalfSeconds) {
    open();
    g->BT_FreeCoin();
    EXPECT_EQ(gold(), 1000);
    EXPECT_FALSE(g->FreeCoin_BT->interactable());
    // Just short of the 2.5 s; the 0.2 s below then brings it to 2.6 s, so the two checks lie on
    // either side of the moment the button is freed.
    w.run_for(2.4);
    EXPECT_FALSE(g->FreeCoin_BT->interactable());
    w.run_for(0.2);
    EXPECT_TRUE(g->FreeCoin_BT->interactable());
}

// Each frame covers half of what is left to the full size of 1.1: from 1 to 1.05, then to 1.075.
TEST_F(GarageTest, TheOpenTabsButtonGrowsHalfWayEachFrame) {
    open();
    menu->BT_Play_Click();
    g->BT_Modify_Open();
    w.frames(1);
    auto* panel = g->Modify_ON_OFF[1].get();
    auto* tabs = panel->get_component<game::Color_BT_Scale>();
    ASSERT_NE(tabs, nullptr);
    // Frames already run may have moved the scales, so all tabs are put back to 1 to give the
    // steps a known start.
    for (auto& b : tabs->main_BT) b->transform().set_local_scale({1, 1, 1});
    g->Modify_BT_2();
    w.frames(1);
    EXPECT_NEAR(tabs->main_BT[1]->transform().local_scale().x, 1.05f, 1e-5f);
    w.frames(1);
    EXPECT_NEAR(tabs->main_BT[1]->transform().local_scale().y, 1.075f, 1e-5f);
    // A tab that is not open aims for 1, so it stays where it was set.
    EXPECT_NEAR(tabs->main_BT[0]->transform().local_scale().x, 1.0f, 1e-5f);
    EXPECT_TRUE(g->Modify_Scroll_Obj[1]->active_self());
    EXPECT_FALSE(g->Modify_Scroll_Obj[0]->active_self());
}

TEST_F(GarageTest, NothingInTheGarageOrTheOpenShopLiesUnderTheBannersStrip) {
    open();
    menu->BT_Play_Click();
    g->BT_Modify_Open();
    w.frames(1);
    // On a 16:9 window the banner's strip is the bottom 100 pixels; the content ends 113 up.
    for (bool partners : {false, true}) {
        // The two panels are shown in turn, never together, so each is laid out as the player sees
        // it.
        menu->CarSelect_Obj->set_active(!partners);
        menu->PartnerSelect_Obj->set_active(partners);
        for (const auto& l : engine::lay_out_interface(w.world(), {1280, 720})) {
            // Only elements that are buttons themselves matter; pictures and labels may reach into
            // the strip.
            if (!l.element->object().get_component<engine::Button>()) continue;
            engine::Vec2 c[4];
            l.corners(c);
            // y grows downwards, so the strip begins at 720 - 100 = 620 and no corner of a button
            // may lie below that.
            for (const auto& p : c) EXPECT_LE(p.y, 720 - 100.0f) << l.element->object().name();
        }
    }
}

TEST_F(GarageTest, BarsAndMarksShowTheStepsBoughtAndWhatIsOwnedAndSelected) {
    open();
    auto* marks = w->find("Garage")->get_component<game::Garage_Marks>();
    ASSERT_NE(marks, nullptr);
    w.prefs().set_int(keys::CURRENT_GOLD, 100000);
    for (int i = 0; i < 3; ++i) g->BT_Upgrade_Engine();
    // The first press only buys, which leaves RWD selected; the same holds for TCS, which
    // therefore needs its second press to come on.
    g->BT_DRIVE_AWD();  // bought, not yet selected
    g->BT_SS_TCS();     // bought, still off
    g->BT_SS_TCS();     // on
    w.frames(1);
    for (std::size_t i = 0; i < 10; ++i) {
        // Three steps light cells 0 to 2 of the engine's bar and leave 3 to 9 dark. Comparing the
        // red part alone is enough to tell the two colours apart.
        EXPECT_EQ(marks->Step_Cells[0][i]->color().r, (i < 3 ? game::Garage_Marks::kLit : game::Garage_Marks::kUnlit).r)
            << "engine cell " << i;
        EXPECT_EQ(marks->Step_Cells[1][i]->color().r, game::Garage_Marks::kUnlit.r) << "speed cell " << i;
    }
    // Drive marks are ordered AWD, FWD, RWD, one less than the stored drive types 1 to 3.
    EXPECT_FALSE(marks->Drive_Price[0]->active_self()) << "AWD owned";
    EXPECT_TRUE(marks->Drive_Selected[2]->active_self()) << "RWD still selected";
    EXPECT_FALSE(marks->Drive_Selected[0]->active_self());
    EXPECT_EQ(marks->Aid_Lamp[1]->color().g, game::Garage_Marks::kOn.g) << "TCS on";
    EXPECT_TRUE(marks->Aid_Price[2]->active_self()) << "ESP not owned";
    // AWD is owned by now, so this press selects it and the mark moves over from RWD.
    g->BT_DRIVE_AWD();
    w.frames(1);
    EXPECT_TRUE(marks->Drive_Selected[0]->active_self());
    EXPECT_FALSE(marks->Drive_Selected[2]->active_self());
    // The marks are the current car's: car 2 owns neither.
    g->BT_CAR_Next();
    // Nothing was bought for car 2, so the redraw brings its AWD price back and marks its default
    // RWD, although car 1 keeps what it bought.
    w.frames(1);
    EXPECT_TRUE(marks->Drive_Price[0]->active_self());
    EXPECT_TRUE(marks->Drive_Selected[2]->active_self());
}

// Follows the way from the main menu to the garage, on to the partners and back. At both ends the
// flat backdrop is shown and the showroom's camera is off; the two take turns.
TEST_F(GarageTest, TheShowroomIsSeenOnlyBehindTheGarageAndPartnerPanels) {
    open();
    engine::Object* camera = w->find("Showroom")->find_child("Showroom Camera");
    ASSERT_NE(camera, nullptr);
    // The backdrop is a sibling of the car panel, so it is looked up through the panel's parent.
    engine::Object* backdrop = menu->CarSelect_Obj->parent()->find_child("Backdrop");
    EXPECT_FALSE(camera->active_self()) << "the main menu draws no 3D";
    EXPECT_TRUE(backdrop->active_self());
    menu->BT_Play_Click();
    w.frames(1);
    EXPECT_TRUE(camera->active_self());
    EXPECT_FALSE(backdrop->active_self());
    EXPECT_TRUE(g->All_Car[0]->active_self());
    EXPECT_FALSE(g->All_Car[1]->active_self());
    g->BT_CAR_Next();
    // The hidden car and the shown one are checked only after two frames.
    w.frames(2);
    EXPECT_FALSE(g->All_Car[0]->active_self());
    EXPECT_TRUE(g->All_Car[1]->active_self()) << "the second car stands in when the first is hidden";
    menu->BT_CarSelect_NEXT();
    w.frames(1);
    EXPECT_TRUE(camera->active_self()) << "the partners are in the showroom too";
    g->BT_Partner_Next();
    w.frames(1);
    EXPECT_FALSE(g->Partner_Select_Obj[0]->active_self());
    EXPECT_TRUE(g->Partner_Select_Obj[1]->active_self());
    // Back out one panel at a time, partners first and then cars; only leaving the car panel ends
    // at the main menu, where the camera goes off again.
    menu->BT_PartnerSelect_Back();
    menu->BT_CarSelect_Back();
    w.frames(1);
    EXPECT_FALSE(camera->active_self());
    EXPECT_TRUE(backdrop->active_self());
}

// The room's walls throw no shadow: the back wall's shadow from the showroom's light fell into the
// corner where it meets the side wall and drew a thin striped line from the top of the view down to
// the car.
TEST_F(GarageTest, TheShowroomsWallsThrowNoShadowIntoTheCorner) {
    open();
    engine::Object* showroom = w->find("Showroom");
    ASSERT_NE(showroom, nullptr);
    for (const char* name : {"Back Wall", "Side Wall"}) {
        engine::Object* wall = showroom->find_child(name);
        ASSERT_NE(wall, nullptr) << name;
        auto* r = wall->get_component<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr) << name;
        EXPECT_FALSE(r->casts_shadows()) << name;
    }
    // The car on the stand still throws one onto the floor.
    bool car_shadow = false;
    // Searches the car and everything below it; one part that throws a shadow is enough. It is a
    // std::function because a plain lambda has no name by which to call itself.
    std::function<void(engine::Object&)> look = [&](engine::Object& o) {
        if (auto* r = o.get_component<engine::MeshRenderer>()) car_shadow = car_shadow || r->casts_shadows();
        for (engine::Object* c : o.children()) look(*c);
    };
    // The search takes a reference, so the car has to be there before it is dereferenced.
    ASSERT_NE(g->All_Car[0].get(), nullptr);
    look(*g->All_Car[0].get());
    EXPECT_TRUE(car_shadow);
}

}  // namespace
