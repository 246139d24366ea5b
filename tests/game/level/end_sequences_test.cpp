// The level's two end sequences: the level-complete payment, unlock and silence, the double-cash
// bonus, and the game-over panel.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/play_area_fixture.hpp"

namespace {

namespace keys = game::keys;
using game::PlayArea;

class EndSequencesTest : public testing_support::PlayAreaFixture {
protected:
    // The level has started; the clock's watch is left out so each test starts the routines.
    void SetUp() override {
        // The base set-up comes first because the clock, the level controller and the preferences
        // used below belong to it.
        PlayAreaFixture::SetUp();
        clock->set_enabled(false);
        w.prefs().set_int(keys::CURRENT_GOLD, 1000);
        start(0.2);
    }
    // Sets the static inputs, then starts the routine. The payment comes only after a short wait,
    // so callers must run the world before checking the purse.
    void complete(int coins, float time_left) {
        PlayArea::LVL_Coin = coins;
        PlayArea::timeLeft = time_left;
        area->start_routine(area->LVL_Complete());
    }
    int gold() { return w.prefs().get_int(keys::CURRENT_GOLD); }
};

TEST_F(EndSequencesTest, PaysCoinsPlusTwoPerWholeSecondLeftAndDoubleCashPaysItAgainOnce) {
    struct Case {
        int coins;
        float time_left;
        int total;
    };
    // The time left is cut to whole seconds: 280 coins with 45.7 s left make 280 + 2 * 45 = 370,
    // and 119.9 s alone makes 238.
    for (Case c : {Case{280, 45.7f, 370}, Case{250, 0, 250}, Case{0, 119.9f, 238}}) {
        SCOPED_TRACE(c.total);
        // The purse carries over from case to case, so each payment is measured as a difference.
        const int before = gold();
        complete(c.coins, c.time_left);
        w.run_for(0.2);
        EXPECT_EQ(PlayArea::Total_LVL_Coin, c.total);
        EXPECT_EQ(gold(), before + c.total);
    }

    w.frames(2);
    ASSERT_TRUE(pulse(area->DoubleCash_BT).pulsing());
    // The last case left 238 here. Setting 370 shows that the bonus is taken from this total,
    // which then doubles to 740.
    PlayArea::Total_LVL_Coin = 370;
    const int before = gold();
    area->BT_DoubleCash();
    EXPECT_EQ(gold(), before + 370);
    EXPECT_EQ(PlayArea::Total_LVL_Coin, 740);
    EXPECT_FALSE(area->DoubleCash_BT->interactable());
    EXPECT_FALSE(pulse(area->DoubleCash_BT).pulsing());
}

TEST_F(EndSequencesTest, UnlocksTheNextLevelOnlyFromTheFurthestLevel) {
    struct Case {
        int level, completed, completed_after;
    };
    // The count rises by one from its old value rather than jumping past the level played: level 5
    // with 4 completed gives 5, not 6.
    for (Case c : {Case{3, 3, 4}, Case{2, 4, 4}, Case{10, 10, 11}, Case{5, 4, 5}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " completed " << c.completed);
        w.prefs().set_int(keys::LVL_NO, c.level);
        w.prefs().set_int(keys::LVL_COMPLETED, c.completed);
        w.prefs().set_int(keys::RATE_ALERT_OPEN, 1);
        complete(100, 10);
        w.run_for(0.2);
        EXPECT_EQ(w.prefs().get_int(keys::LVL_COMPLETED), c.completed_after);
        EXPECT_EQ(w.prefs().get_int(keys::RATE_ALERT_OPEN), 2);
    }
}

TEST_F(EndSequencesTest, CompletePanelAfterATenthOfASecondAndSilenceFadedInThreeSecondsLater) {
    sound->Playarea_BG->set_volume(0.3f);
    sound->BG_Sound->set_volume(0.7f);
    w.prefs().set_int(keys::SOUND, 0);
    complete(280, 45.7f);
    // No frame has run since the routine was started, so the sound and the fade must begin inside
    // start_routine itself.
    EXPECT_TRUE(sound->LVL_Complete->is_playing());
    // The music fades rather than stopping in one step (game_over_music_test.cpp hears it).
    EXPECT_TRUE(sound->music_fading());
    w.run_for(0.08);
    EXPECT_FALSE(shown(area->LVL_Complete_Can));
    EXPECT_EQ(gold(), 1000) << "nothing is paid before the panel shows";
    w.run_for(0.03);
    EXPECT_TRUE(shown(area->LVL_Complete_Can));
    EXPECT_EQ(gold(), 1370);
    // About 3.06 s in all, just short of the 0.1 s wait plus 3 s, so the master volume is still
    // whole.
    w.run_for(2.95);
    EXPECT_FLOAT_EQ(listener(), 0.6f);
    EXPECT_EQ(sound->Playarea_BG->volume(), 0.0f);
    EXPECT_EQ(sound->BG_Sound->volume(), 0.0f);
    // Then faded out over a second, never by more than a frame's share at a time.
    float last = listener(), step = 0;
    for (int i = 0; i < 70; ++i) {
        w.frames(1);
        step = std::max(step, last - listener());
        last = listener();
    }
    EXPECT_EQ(listener(), 0.0f);
    // An even fade from 0.6 takes 0.01 a frame at 60 frames a second; the limit allows half as
    // much again.
    EXPECT_LT(step, 0.6f / 60 * 1.5f);
}

TEST_F(EndSequencesTest, GameOverShowsTheFailedPanelAndKeepsTheMasterVolume) {
    sound->Playarea_BG->set_volume(0.3f);
    auto routine = area->GameOver();
    EXPECT_EQ(routine.state(), 0);
    EXPECT_THROW(routine.reset(), engine::NotSupportedError);
    // The routine is handed over by move, so the local must not be used afterwards.
    area->start_routine(std::move(routine));
    EXPECT_TRUE(sound->GAME_OVER->is_playing());
    EXPECT_TRUE(sound->music_fading());
    EXPECT_FALSE(shown(area->LVL_Failed_Can));
    w.run_for(0.11);
    EXPECT_TRUE(shown(area->LVL_Failed_Can));
    EXPECT_GT(sound->Playarea_BG->volume(), 0.0f) << "fading, not cut";
    // Long enough for the level-complete sequence to have silenced the listener, which a lost
    // level must not do.
    w.run_for(4);
    EXPECT_FLOAT_EQ(listener(), 0.6f);
    EXPECT_EQ(sound->Playarea_BG->volume(), 0.0f);
    EXPECT_FALSE(shown(area->LVL_Complete_Can));
}

TEST_F(EndSequencesTest, WithoutTheSoundObjectTheLevelStillPays) {
    w->destroy(*w->find("SOUND"));
    // Lets the removal take effect before the sequence starts; the fixture's sound pointer must
    // not be used from here on.
    w.frames(1);
    complete(280, 45.7f);
    w.run_for(0.2);
    EXPECT_TRUE(shown(area->LVL_Complete_Can));
    EXPECT_EQ(gold(), 1370);
}

}  // namespace
