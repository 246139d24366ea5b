// The main menu and its audio settings, driven through the menu scene's own objects.

#include "game/front_end/Splash.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "content/scenes/sound_object.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/prefs/preference_value.hpp"
#include "platform/engine/prefs/prefs_test_support.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/text.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::Splash;
using testing_support::TestWorld;

// Built on first use and then shared by every menu in this file, including the one in the on-disk
// test.
const content::MenuArt& art() {
    static const content::MenuArt a = content::make_menu_art();
    return a;
}

class MenuTest : public ::testing::Test {
protected:
    // Builds the menu scene and runs one frame, so the menu has started before a test looks at it.
    // Preferences that should shape the start must be stored before this call. Passing false
    // leaves out the sound object. A second call switches to the scene again and renews both
    // pointers, which the rate dialog test relies on.
    void open_menu(bool with_sound = true) {
        w->scenes().register_scene("Splash", {nullptr, [with_sound](engine::World& world, engine::SceneAssets*) {
                                                  if (with_sound) content::build_sound_object(world);
                                                  content::build_menu(world, art());
                                              }});
        // A bare scene with one object, enough for a level start to have somewhere to arrive.
        w->scenes().register_scene(
            "Loading", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Loading"); }});
        w->scenes().switch_now("Splash");
        w.frames(1);
        menu = w->find("Main Camera")->get_component<Splash>();
        sm = game::Sound_Manager::instance;
    }
    // Holds the key for one frame and releases it for another, so that two calls in a row are two
    // separate presses.
    void press_back() {
        w->input().set_key(engine::Key::Back, true);
        w.frames(1);
        w->input().set_key(engine::Key::Back, false);
        w.frames(1);
    }
    // Reads the object's own flag only; a panel under an inactive parent would still count as
    // shown.
    bool shown(engine::Object* o) const { return o->active_self(); }

    TestWorld w;
    Splash* menu = nullptr;
    game::Sound_Manager* sm = nullptr;
};

TEST_F(MenuTest, FirstLaunchWritesItsDefaultsAndTheSecondWritesNone) {
    open_menu();
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 500);
    EXPECT_EQ(w.prefs().get_int(keys::DEFAULT_VALUES), 100);
    EXPECT_EQ(w->sleep_timeout(), -1) << "the screen stays awake";

    std::vector<std::string> writes;
    // 820 differs from the first-run 500, so a default written again would change the value as
    // well as reach the listener. It is stored before the listener is set, which keeps this write
    // out of the list.
    w.prefs().set_int(keys::CURRENT_GOLD, 820);
    w.prefs().set_write_listener([&writes](std::string_view k) { writes.emplace_back(k); });
    // Loading the scene again over the same store plays the part of a second launch.
    w->scenes().load("Splash");
    w.frames(2);
    // Only the keys of the first-run block must stay unwritten; a write to another key does not
    // fail the test.
    for (auto k : {keys::LVL_NO, keys::LVL_COMPLETED, keys::SOUND_VOLUME, keys::MUSIC_VOLUME, keys::CURRENT_GOLD,
                   keys::DEFAULT_VALUES})
        EXPECT_EQ(std::count(writes.begin(), writes.end(), std::string(k)), 0) << k;
    EXPECT_EQ(w.prefs().get_int(keys::CURRENT_GOLD), 820);
}

TEST_F(MenuTest, BackKeyOpensTheQuitDialogOnlyFromTheMainPanel) {
    open_menu();
    press_back();
    EXPECT_TRUE(shown(menu->Quit_Obj));
    press_back();  // again while it is open: nothing
    EXPECT_TRUE(shown(menu->Quit_Obj));
    menu->BT_Quit_NO();
    EXPECT_FALSE(shown(menu->Quit_Obj));

    // Settings opens over the main panel without replacing it, unlike car selection further down,
    // and that difference decides whether the back key asks to quit.
    menu->BT_Setting();
    press_back();
    EXPECT_TRUE(shown(menu->Quit_Obj)) << "settings over the main panel: the back key still asks to quit";
    EXPECT_TRUE(shown(menu->Setting_Obj)) << "and never closes a panel";
    menu->BT_Quit_NO();
    menu->BT_Setting_Close();

    menu->BT_Play_Click();
    press_back();
    EXPECT_FALSE(shown(menu->Quit_Obj)) << "car selection has replaced the main panel";
    menu->BT_CarSelect_NEXT();
    press_back();
    EXPECT_FALSE(shown(menu->Quit_Obj)) << "partner selection";
    // Steps back through both panels, because the quit request below is made from the main panel.
    menu->BT_PartnerSelect_Back();
    menu->BT_CarSelect_Back();
    EXPECT_TRUE(shown(menu->Splash_Obj));
    menu->BT_Quit();
    menu->BT_Quit_YES();
    EXPECT_TRUE(w->quit_requested());
}

// The steps form one round trip, each starting from the panel the step before left open, so their
// order matters. All three flags are checked after each step, which catches a panel that opens
// without the previous one closing.
TEST_F(MenuTest, PanelFlowShowsOnePanelAtATime) {
    open_menu();
    struct Step {
        void (Splash::*handler)();
        bool main, cars, partners;
    };
    const Step steps[] = {
        {&Splash::BT_Play_Click, false, true, false},
        {&Splash::BT_CarSelect_NEXT, false, false, true},
        {&Splash::BT_PartnerSelect_Back, false, true, false},
        {&Splash::BT_CarSelect_Back, true, false, false},
    };
    for (const Step& s : steps) {
        (menu->*s.handler)();
        EXPECT_EQ(shown(menu->Splash_Obj), s.main);
        EXPECT_EQ(shown(menu->CarSelect_Obj), s.cars);
        EXPECT_EQ(shown(menu->PartnerSelect_Obj), s.partners);
    }
}

TEST_F(MenuTest, LevelButtonsStartAnyLevelThroughTheLoadingScreen) {
    open_menu();
    // Progress is set to 1 while level 7 is pressed, so the start must not depend on the levels
    // before it being finished.
    w.prefs().set_int(keys::LVL_COMPLETED, 1);
    menu->BT_Level_7();
    // The chosen level is stored by the handler itself, before the frame in which the loading
    // screen becomes the active scene.
    EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), 7);
    w.frames(1);
    EXPECT_EQ(w->scenes().active_scene(), "Loading");
}

// A flag of 1 opens the dialog and is reset to 0, so the next start does not open it again. A flag
// of 2 opens nothing and stays 2, which shows that the test is for exactly 1 and not for any
// non-zero value.
TEST_F(MenuTest, RateDialogOpensOnlyForExactlyOne) {
    for (int flag : {1, 2}) {
        w.prefs().set_int(keys::RateUS_Dialog_Open, flag);
        open_menu();
        EXPECT_EQ(shown(menu->RateUS_Obj), flag == 1) << flag;
        EXPECT_EQ(w.prefs().get_int(keys::RateUS_Dialog_Open), flag == 1 ? 0 : flag);
        menu->BT_RateUS_Close();
        EXPECT_FALSE(shown(menu->RateUS_Obj));
    }
}

TEST_F(MenuTest, PercentTextRoundsHalvesAwayFromZero) {
    // 0.125 is exact in binary, so it gives a true half: 12.5 becomes 13, where rounding halves to
    // even would give 12. 0.456 gives 45.6 and so 46.
    const std::pair<float, const char*> cases[] = {
        {0.456f, "46%"}, {0.5f, "50%"}, {0.125f, "13%"}, {0, "0%"}, {1, "100%"}};
    for (auto [v, text] : cases) EXPECT_EQ(Splash::percent_text(v), text) << v;
}

// With nothing stored, both copies of each switch must show their on picture. CAR_SOUND follows
// the same sense as the effects switch, with 0 for on.
TEST_F(MenuTest, FreshInstallShowsBothSwitchesOnAndFullVolumes) {
    open_menu();
    EXPECT_EQ(menu->Sound->texture(), menu->Sound_ON);
    EXPECT_EQ(menu->Sound2->texture(), menu->Sound_ON2);
    EXPECT_EQ(menu->Music->texture(), menu->Music_ON);
    EXPECT_EQ(menu->Music2->texture(), menu->Music_ON2);
    EXPECT_FLOAT_EQ(menu->Sound_Slider->value(), 1.0f);
    EXPECT_EQ(menu->Sound_Persent_TXT->text(), "100%");
    EXPECT_EQ(menu->Music_Persent_TXT->text(), "100%");
    EXPECT_EQ(w.prefs().get_int(keys::CAR_SOUND), 0);
}

TEST_F(MenuTest, SoundSwitchClicksBeforeItTurnsOffAndIsSilentTurningOn) {
    // Toggling must treat 5 as off and write 0, then write 1 when switched off again; adding to or
    // flipping the stored number would not give these values.
    w.prefs().set_int(keys::SOUND, 5);  // any non-zero value is off
    open_menu();
    EXPECT_EQ(menu->Sound->texture(), menu->Sound_OFF);
    EXPECT_EQ(menu->Sound2->texture(), menu->Sound_OFF2);
    EXPECT_EQ(w.prefs().get_int(keys::CAR_SOUND), 1);

    menu->Sound_BT();  // on: the click came while still off
    EXPECT_EQ(w.prefs().get_int(keys::SOUND), 0);
    EXPECT_EQ(w.prefs().get_int(keys::CAR_SOUND), 0);
    EXPECT_EQ(menu->Sound->texture(), menu->Sound_ON);
    // The click was asked for while effects were still off, so it never played. Switching off
    // below asks before the new state is stored, so that click does sound and the count reaches 1.
    EXPECT_EQ(sm->BT_Sound->play_count(), 0u);

    menu->Sound_BT();  // off: one last click
    EXPECT_EQ(w.prefs().get_int(keys::SOUND), 1);
    EXPECT_EQ(w.prefs().get_int(keys::CAR_SOUND), 1);
    EXPECT_EQ(menu->Sound2->texture(), menu->Sound_OFF2);
    EXPECT_EQ(sm->BT_Sound->play_count(), 1u);
}

// The same stored volume is heard at two scales: the menu's start and its slider play the music at
// half, while switching it on again plays it at seven tenths. Each expected number below is the
// stored volume times one of these.
TEST_F(MenuTest, MusicVolumeIsHalfInTheMenuAndSevenTenthsAfterTheSwitch) {
    w.prefs().set_float(keys::MUSIC_VOLUME, 0.8f);
    // Marks the first run as done; otherwise the start would write its default volumes over the
    // 0.8 stored above.
    w.prefs().set_int(keys::DEFAULT_VALUES, 100);
    open_menu();
    // 0.8 stored times 0.5 gives 0.4.
    EXPECT_NEAR(sm->BG_Sound->volume(), 0.4f, 1e-5);
    // The effects slider works through the listener's volume, so both music sources must ignore it
    // or lowering the effects would lower the music too.
    EXPECT_TRUE(sm->BG_Sound->ignore_listener_volume());
    EXPECT_TRUE(sm->Playarea_BG->ignore_listener_volume());

    menu->Music_Slider->set_value(0.6f);
    EXPECT_FLOAT_EQ(w.prefs().get_float(keys::MUSIC_VOLUME), 0.6f);
    // The slider stores 0.6 as it is and plays 0.6 times 0.5, so the percent text shows the stored
    // value and not the one heard.
    EXPECT_NEAR(sm->BG_Sound->volume(), 0.3f, 1e-5);
    EXPECT_EQ(menu->Music_Persent_TXT->text(), "60%");

    menu->Music_BT();  // off
    EXPECT_FLOAT_EQ(sm->BG_Sound->volume(), 0.0f);
    EXPECT_EQ(menu->Music->texture(), menu->Music_OFF);
    // While music is off the slider still stores its value, and the next switch on picks it up.
    menu->Music_Slider->set_value(0.9f);
    EXPECT_FLOAT_EQ(sm->BG_Sound->volume(), 0.0f) << "music off stays silent";
    EXPECT_FLOAT_EQ(w.prefs().get_float(keys::MUSIC_VOLUME), 0.9f);
    menu->Music_BT();  // on again, through the sound manager
    // 0.9 times 0.7 gives 0.63; the menu's half scale would have given 0.45.
    EXPECT_NEAR(sm->BG_Sound->volume(), 0.63f, 1e-5);
    EXPECT_EQ(menu->Music2->texture(), menu->Music_ON2);
}

TEST_F(MenuTest, MusicOffMenuStartLeavesTheMenuMusicSilent) {
    // Any non-zero value means off here as well, so the start must not play at the stored volume.
    w.prefs().set_int(keys::MUSIC, 1);
    open_menu();
    EXPECT_FLOAT_EQ(sm->BG_Sound->volume(), 0.0f);
    EXPECT_EQ(menu->Music->texture(), menu->Music_OFF);
}

TEST_F(MenuTest, EffectsSliderAtZeroSilencesEffectsWhileMusicKeepsItsVolume) {
    open_menu();
    menu->Sound_Slider->set_value(0.0f);
    EXPECT_FLOAT_EQ(w.prefs().get_float(keys::SOUND_VOLUME), 0.0f);
    EXPECT_EQ(menu->Sound_Persent_TXT->text(), "0%");
    float listener = w->audio().listener_volume();
    EXPECT_FLOAT_EQ(listener, 0.0f);
    // The click falls silent through the listener's volume of 0. The music source ignores the
    // listener and keeps the full default volume at the menu's half scale, 1.0 times 0.5.
    EXPECT_FLOAT_EQ(sm->BT_Sound->effective_volume(listener), 0.0f);
    EXPECT_NEAR(sm->BG_Sound->effective_volume(listener), 0.5f, 1e-5);
}

// Without a sound manager the handlers must still move panels and store settings, skipping only
// the sound. The world's last error is read at the end, so a failure inside any of these calls
// shows up there.
TEST_F(MenuTest, WithoutTheSoundObjectPanelsAndSettingsStillWork) {
    open_menu(false);
    EXPECT_EQ(w->find("SOUND"), nullptr);
    menu->BT_Setting();
    EXPECT_TRUE(shown(menu->Setting_Obj));
    menu->Sound_BT();
    EXPECT_EQ(w.prefs().get_int(keys::SOUND), 1);
    menu->Music_Slider->set_value(0.25f);
    EXPECT_FLOAT_EQ(w.prefs().get_float(keys::MUSIC_VOLUME), 0.25f);
    menu->BT_RateUS();
    menu->BT_Share();
    EXPECT_TRUE(w->last_error().empty()) << w->last_error();
}

// The rows run in order on one menu, so each starts from the state the rows before it left. An
// opening row must come before its closing row, and a row moved elsewhere may need other expected
// values.
TEST_F(MenuTest, EveryHandlerMakesItsSoundAndOpensOrClosesWhatItShould) {
    open_menu();
    using Panel = engine::Ref<engine::Object> Splash::*;
    // One call and its effects: how many clicks and alerts it adds, and the state its panel must
    // then be in. Panels are named by pointers to members, so the table does not need a menu
    // object.
    struct Case {
        const char* name;
        void (Splash::*handler)();
        int clicks, alerts;
        Panel panel;  // what the handler shows or hides, if anything
        bool shown_after;
    };
    // Switches come in pairs so that later rows find music and effects on again; with effects left
    // off, the clicks expected further down would not be counted. Rows that leave the menu stand
    // last.
    const Case cases[] = {
        {"BT_Play_Click", &Splash::BT_Play_Click, 1, 0, &Splash::CarSelect_Obj, true},
        {"BT_CarSelect_NEXT", &Splash::BT_CarSelect_NEXT, 1, 0, &Splash::PartnerSelect_Obj, true},
        {"BT_PartnerSelect_Back", &Splash::BT_PartnerSelect_Back, 1, 0, &Splash::PartnerSelect_Obj, false},
        {"BT_CarSelect_Back", &Splash::BT_CarSelect_Back, 1, 0, &Splash::Splash_Obj, true},
        {"BT_Setting", &Splash::BT_Setting, 0, 1, &Splash::Setting_Obj, true},
        {"BT_Setting_Close", &Splash::BT_Setting_Close, 1, 0, &Splash::Setting_Obj, false},
        {"BT_NotEnough_Open", &Splash::BT_NotEnough_Open, 0, 1, &Splash::NotEnough_Obj, true},
        {"BT_NotEnough_Close", &Splash::BT_NotEnough_Close, 1, 0, &Splash::NotEnough_Obj, false},
        {"BT_Buy_Dialog_Open", &Splash::BT_Buy_Dialog_Open, 0, 1, &Splash::BuyConfirm_Obj, true},
        {"BT_Buy_Dialog_Close", &Splash::BT_Buy_Dialog_Close, 1, 0, &Splash::BuyConfirm_Obj, false},
        {"BT_Quit", &Splash::BT_Quit, 0, 1, &Splash::Quit_Obj, true},
        {"BT_Quit_NO", &Splash::BT_Quit_NO, 1, 0, &Splash::Quit_Obj, false},
        {"BT_RateUS_Close", &Splash::BT_RateUS_Close, 1, 0, &Splash::RateUS_Obj, false},
        {"BT_RateUS", &Splash::BT_RateUS, 1, 0, nullptr, false},
        {"BT_MoreGame", &Splash::BT_MoreGame, 1, 0, nullptr, false},
        {"BT_Share", &Splash::BT_Share, 1, 0, nullptr, false},
        {"Music_BT", &Splash::Music_BT, 1, 0, nullptr, false},
        {"Music_BT", &Splash::Music_BT, 1, 0, nullptr, false},
        // Effects off: the click comes while still on; turning them on again is silent.
        {"Sound_BT", &Splash::Sound_BT, 1, 0, nullptr, false},
        {"Sound_BT", &Splash::Sound_BT, 0, 0, nullptr, false},
        {"BT_Sound_Slider_Value_Set", &Splash::BT_Sound_Slider_Value_Set, 0, 0, nullptr, false},
        {"BT_Music_Slider_Value_Set", &Splash::BT_Music_Slider_Value_Set, 0, 0, nullptr, false},
        {"CheckSound_Music", &Splash::CheckSound_Music, 0, 0, nullptr, false},
        {"BT_Sound", &Splash::BT_Sound, 1, 0, nullptr, false},
        {"BT_Alert_Sound", &Splash::BT_Alert_Sound, 0, 1, nullptr, false},
        {"BT_Level_3", &Splash::BT_Level_3, 1, 0, nullptr, false},
        {"BT_Play", &Splash::BT_Play, 1, 0, nullptr, false},
        {"BT_Quit_YES", &Splash::BT_Quit_YES, 1, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        // Counts run on through the whole table, so each row is measured by the difference from
        // the counts taken just before its call.
        const auto clicks = sm->BT_Sound->play_count(), alerts = sm->BT_Sound_2->play_count();
        (menu->*c.handler)();
        EXPECT_EQ(sm->BT_Sound->play_count() - clicks, static_cast<unsigned>(c.clicks)) << c.name;
        EXPECT_EQ(sm->BT_Sound_2->play_count() - alerts, static_cast<unsigned>(c.alerts)) << c.name;
        // A null panel marks a handler with no panel to check, and its shown_after is not read.
        if (c.panel) {
            EXPECT_EQ(shown(menu->*c.panel), c.shown_after) << c.name;
        }
    }
    // Holds because the table's last row is the quit dialog's YES.
    EXPECT_TRUE(w->quit_requested());
}

TEST_F(MenuTest, ADialogThatOpensComesInFrontOfTheOnesAlreadyOpen) {
    open_menu();
    engine::Object* canvas = menu->Quit_Obj->parent();
    // The canvas draws its children in order, so the last child is the one in front. The list is
    // read again at each call, since opening a dialog changes the order.
    auto frontmost = [canvas] { return canvas->children().back(); };
    menu->BT_Quit();
    EXPECT_EQ(frontmost(), menu->Quit_Obj.get());
    menu->BT_NotEnough_Open();
    EXPECT_EQ(frontmost(), menu->NotEnough_Obj.get());
    menu->BT_Setting();
    EXPECT_EQ(frontmost(), menu->Setting_Obj.get());
    // Closed in the reverse of the opening order; the main panel underneath must have stayed shown
    // throughout.
    menu->BT_Setting_Close();
    menu->BT_NotEnough_Close();
    menu->BT_Quit_NO();
    EXPECT_TRUE(shown(menu->Splash_Obj));
}

// The purse text has to follow the store without any handler being called: after coins are added
// straight to the preferences, 500 becomes 1000 within one frame.
TEST_F(MenuTest, PurseShowsTheStoredCoinsEachFrame) {
    open_menu();
    ASSERT_TRUE(menu->CurrentGold_TXT);
    EXPECT_TRUE(menu->CurrentGold_TXT->object().active_in_hierarchy());
    EXPECT_EQ(menu->CurrentGold_TXT->text(), "500");
    // A watched video pays its coins into the store.
    w.prefs().set_int(keys::CURRENT_GOLD, w.prefs().get_int(keys::CURRENT_GOLD) + 500);
    w.frames(1);
    EXPECT_EQ(menu->CurrentGold_TXT->text(), "1000");
}

// The message is found by its object's name among all texts under the dialog, so renaming that
// object breaks the test even if the wording stays the same.
TEST_F(MenuTest, QuitDialogAsksAboutLeavingTheGame) {
    open_menu();
    const engine::Object* message = nullptr;
    std::vector<engine::Text*> texts;
    menu->Quit_Obj->get_components_in_children(texts);
    for (engine::Text* t : texts)
        if (t->object().name() == "Message") message = &t->object();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->get_component<engine::Text>()->text(), "Quit the game?");
}

TEST_F(MenuTest, LevelMarksStarFinishedLevelsRingTheChosenOneAndLockNothing) {
    // Keeps the first-run block from replacing the progress and the chosen level stored below.
    w.prefs().set_int(keys::DEFAULT_VALUES, 100);
    w.prefs().set_int(keys::LVL_COMPLETED, 4);  // levels 1 to 3 finished
    w.prefs().set_int(keys::LVL_NO, 6);
    open_menu();
    w.frames(1);
    ASSERT_EQ(menu->LVL_BTN.size(), 10u);
    // Levels count from 1 and tiles from 0, so level 6 is the tile at index 5.
    for (int level = 1; level <= 10; ++level) {
        engine::Object& tile = menu->LVL_BTN[static_cast<std::size_t>(level - 1)]->object();
        std::vector<std::string> shown_parts;
        for (const engine::Object* part : tile.children())
            if (part->active_self()) shown_parts.push_back(part->name());
        // Parts are compared in child order, so the order of adding matters here. Level 2 expects
        // Face, Caption, Completed; level 6 expects Face, Caption, Selected; level 4 expects only
        // the first two, as a stored progress of 4 means that level is not finished yet.
        std::vector<std::string> expected = {"Face", "Caption"};
        if (level == 6) expected.push_back("Selected");
        if (level < 4) expected.push_back("Completed");
        EXPECT_EQ(shown_parts, expected) << "level " << level;
        // Levels beyond the progress must stay pressable too, so a missing star is never a lock.
        EXPECT_TRUE(menu->LVL_BTN[static_cast<std::size_t>(level - 1)]->interactable()) << "level " << level;
    }
}

// The menu holds its panels through references that expire when the object is destroyed, so each
// use has to check first. The frame after the two destroy calls lets them take effect before the
// handlers run.
TEST_F(MenuTest, APanelThatIsGoneIsSkippedByTheBackKeyAndTheHandlers) {
    open_menu();
    w->destroy(*menu->Quit_Obj);
    w->destroy(*menu->Setting_Obj);
    w.frames(1);
    EXPECT_TRUE(menu->Quit_Obj.expired());
    press_back();
    menu->BT_Quit();
    menu->BT_Setting();
    menu->BT_Quit_NO();
    EXPECT_TRUE(w->last_error().empty()) << w->last_error();
    EXPECT_TRUE(shown(menu->Splash_Obj));
    // With the quit dialog gone, the back key must do nothing, and not quit directly.
    EXPECT_FALSE(w->quit_requested());
}

// The menu's first-run block as the database file stores it: SQLite's own type of each value and
// the store's type column, read beside the store.
TEST(MenuFirstRunOnDisk, VolumesAreStoredAsFloatsAndTheRestAsIntegers) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("drift_menu_types_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path db = dir / "preferences.db";
    {
        // The store and the world live in an inner block, so both are destroyed before the file is
        // read. The world is declared second because it uses the store, and so it is destroyed
        // first.
        engine::PreferenceStore prefs(db);
        engine::World world(prefs, std::make_unique<engine::FixedClock>(1.0f / 60.0f), 7);
        world.scenes().register_scene("Splash", {nullptr, [](engine::World& w, engine::SceneAssets*) {
                                                     content::build_sound_object(w);
                                                     content::build_menu(w, art());
                                                 }});
        world.scenes().switch_now("Splash");
        // One frame is enough for the menu to start and write its first-run block.
        world.step_frame();
    }
    const int kInt = static_cast<int>(engine::PreferenceType::kInt);
    const int kFloat = static_cast<int>(engine::PreferenceType::kFloat);
    // True marks a key that must be stored as a float.
    const std::pair<keys::Key, bool> block[] = {
        {keys::LVL_NO, false},      {keys::LVL_COMPLETED, false}, {keys::SOUND_VOLUME, true},
        {keys::MUSIC_VOLUME, true}, {keys::CURRENT_GOLD, false},  {keys::DEFAULT_VALUES, false},
    };
    for (auto [key, is_float] : block) {
        // Read with plain SQLite beside the store, as a peer reading the file would.
        const std::optional<prefs_test::RawRow> row = prefs_test::raw_row(db, std::string(key));
        // Must stop the test here, since the lines below read through the optional.
        ASSERT_TRUE(row.has_value()) << key << " was not stored";
        // Both marks are checked because they are separate: SQLite's own type of the value and the
        // type column the store writes. A full volume is the whole number 1, yet it must still be
        // stored as real.
        EXPECT_EQ(row->sql_type_name(), is_float ? "real" : "integer") << key;
        EXPECT_EQ(row->type, is_float ? kFloat : kInt) << key;
    }
    fs::remove_all(dir);
}

}  // namespace
