// The sound manager: switches, music volumes, one voice per effect, one manager per run,
// and its free-coin countdown.

#include "game/audio/Sound_Manager.hpp"

#include <gtest/gtest.h>

#include <set>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::Sound_Manager;
using testing_support::TestWorld;

// Builds a "SOUND" object like the menu scene does, with silent clips of known lengths.
engine::Object& build_sound(engine::World& world) {
    engine::Object& o = world.create_object("SOUND");
    auto& m = o.add_component<Sound_Manager>();
    // Puts every source on the same object as the manager, so they live and die together. The
    // clips are silent, but their lengths matter: tests rely on a sound still being in progress
    // after a few frames.
    auto src = [&o](const char* name, float len, bool loop = false, bool awake = false) {
        return &o.add_component<engine::AudioSource>(engine::AudioClip::silent(name, len), 1.0f, loop, awake);
    };
    // The only source created to play on awake, so the menu music runs without any test calling
    // BG_Play.
    m.BG_Sound = src("menu", 8, true, true);
    m.BT_Sound = src("click", 0.5f);
    m.BT_Sound_2 = src("alert", 0.5f);
    m.BT_Buy_Sound = src("buy", 0.5f);
    m.LVL_Complete = src("complete", 1);
    m.GAME_OVER = src("over", 1);
    m.Clock = src("clock", 1);
    m.CarHorn = src("horn", 1);
    m.Coin_Collect = src("coin", 0.3f);
    // Starts without a clip; PlayareaBG_Sound gives it one picked from Playarea_Clip.
    m.Playarea_BG = &o.add_component<engine::AudioSource>(nullptr, 1.0f, true);
    m.Playarea_Clip = {engine::AudioClip::silent("level_a", 30), engine::AudioClip::silent("level_b", 30)};
    return o;
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each load of "Splash" builds another "SOUND" object, which is how the reload test gets a
        // second manager to compete with the first. "Menu" shows that the scene itself was built.
        w->scenes().register_scene("Splash", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                                  build_sound(world);
                                                  world.create_object("Menu");
                                              }});
        w->scenes().register_scene(
            "Other", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Track"); }});
        // Stored before the scene opens, so the volume is already in place when the manager first
        // runs.
        w.prefs().set_float(keys::MUSIC_VOLUME, 1.0f);
        w->scenes().switch_now("Splash");
        w.frames(1);
        sm = Sound_Manager::instance;
        ASSERT_NE(sm, nullptr);
    }
    // Frames last 0.1 s, so frames(3) moves playback on by 0.3 s.
    TestWorld w{0.1f};
    Sound_Manager* sm = nullptr;
};

TEST_F(SoundManagerTest, EffectsPlayOnlyWhileSoundIsOn) {
    // Pairs an effect method with the source it must play, as member pointers, so one loop can
    // check them all on the live manager.
    struct Effect {
        void (Sound_Manager::*call)();
        engine::Ref<engine::AudioSource> Sound_Manager::*source;
    };
    const Effect effects[] = {
        {&Sound_Manager::BT_CLICK_Sound, &Sound_Manager::BT_Sound},
        {&Sound_Manager::Alert_Open_Sound, &Sound_Manager::BT_Sound_2},
        {&Sound_Manager::BT_BUY_CLICK_Sound, &Sound_Manager::BT_Buy_Sound},
        {&Sound_Manager::LVL_Complete_Sound, &Sound_Manager::LVL_Complete},
        {&Sound_Manager::GameOver_Sound, &Sound_Manager::GAME_OVER},
        {&Sound_Manager::ClockAlert_Sound, &Sound_Manager::Clock},
        {&Sound_Manager::CarHorn_Sound, &Sound_Manager::CarHorn},
        {&Sound_Manager::CoinCollect_Sound, &Sound_Manager::Coin_Collect},
    };
    for (const Effect& e : effects) {
        engine::AudioSource* s = sm->*e.source;
        ASSERT_NE(s, nullptr);
        // The switch is inverted: 1 means sound off and 0 means on. Off is tried first, while the
        // source has not played yet; otherwise a sound left over from the "on" step would fail the
        // check.
        w.prefs().set_int(keys::SOUND, 1);
        (sm->*e.call)();
        EXPECT_FALSE(s->is_playing()) << s->clip()->name << " played with sound off";
        w.prefs().set_int(keys::SOUND, 0);
        (sm->*e.call)();
        EXPECT_TRUE(s->is_playing()) << s->clip()->name;
    }
    EXPECT_TRUE(sm->BG_Sound->is_playing()) << "music is not an effect";
}

TEST_F(SoundManagerTest, SourcesOnAnObjectThatIsGoneAreSkippedAndTheRestStillPlay) {
    // A scene may keep the interface sounds on an object of their own.
    engine::Object& speakers = w->create_object("Speakers");
    auto on_speakers = [&speakers](const char* name) {
        return &speakers.add_component<engine::AudioSource>(engine::AudioClip::silent(name, 0.5f), 1.0f);
    };
    // Only these three references move to the other object. The remaining sources stay on "SOUND"
    // and must keep working after "Speakers" is destroyed.
    sm->BT_Sound = on_speakers("click");
    sm->BT_Sound_2 = on_speakers("alert");
    sm->BG_Sound = on_speakers("menu");
    w.frames(1);
    w->destroy(speakers);
    w.frames(1);
    ASSERT_EQ(w->find("Speakers"), nullptr);
    EXPECT_TRUE(sm->BT_Sound.expired());
    EXPECT_EQ(sm->BG_Sound.get(), nullptr);

    // These calls reach the expired references, including PlayareaBG_Sound, which also turns the
    // menu music down. An error in any of them would show up in last_error below.
    sm->BT_CLICK_Sound();
    sm->Alert_Open_Sound();
    sm->BG_Play();
    sm->BG_Stop();
    sm->PlayareaBG_Sound();
    sm->CoinCollect_Sound();
    w.frames(1);
    EXPECT_TRUE(w->last_error().empty()) << w->last_error();
    EXPECT_TRUE(sm->Coin_Collect->is_playing()) << "a source that is still there plays as before";
    EXPECT_TRUE(sm->Playarea_BG->is_playing());
}

TEST_F(SoundManagerTest, SecondClickRestartsTheClickButTheHornIsNotRestarted) {
    sm->BT_CLICK_Sound();
    sm->CarHorn_Sound();
    // After 0.3 s both sounds are still in progress (the click lasts 0.5 s, the horn 1 s), so the
    // second calls meet a playing source. The click goes back to 0, while the horn stays at 0.3
    // with a single play counted.
    w.frames(3);
    sm->BT_CLICK_Sound();
    sm->CarHorn_Sound();
    EXPECT_FLOAT_EQ(sm->BT_Sound->playback_time(), 0.0f);
    EXPECT_NEAR(sm->CarHorn->playback_time(), 0.3f, 1e-4);
    EXPECT_EQ(sm->CarHorn->play_count(), 1u);
}

TEST_F(SoundManagerTest, MenuAndLevelMusicVolumes) {
    // With 0.6 stored, menu music plays at 0.7 of it (0.42) and level music at 0.3 of it (0.18).
    // Whichever one starts sets the other's volume to 0.
    w.prefs().set_float(keys::MUSIC_VOLUME, 0.6f);
    sm->BG_Play();
    EXPECT_NEAR(sm->BG_Sound->volume(), 0.42f, 1e-5);
    EXPECT_FLOAT_EQ(sm->Playarea_BG->volume(), 0.0f);

    sm->PlayareaBG_Sound();
    EXPECT_TRUE(sm->Playarea_BG->is_playing());
    EXPECT_NEAR(sm->Playarea_BG->volume(), 0.18f, 1e-5);
    EXPECT_FLOAT_EQ(sm->BG_Sound->volume(), 0.0f);
    EXPECT_TRUE(sm->BG_Sound->is_playing()) << "music is silenced, never stopped";
}

TEST_F(SoundManagerTest, WithMusicOffLevelMusicDoesNotStartButMenuMusicStillFallsSilent) {
    // As with the sound switch, 1 means music is off. PlayareaBG_Sound must still silence the menu
    // music in that case, so the switch may not skip the whole method.
    w.prefs().set_int(keys::MUSIC, 1);
    sm->BG_Play();
    sm->PlayareaBG_Sound();
    EXPECT_FALSE(sm->Playarea_BG->is_playing());
    EXPECT_FLOAT_EQ(sm->BG_Sound->volume(), 0.0f);
}

TEST_F(SoundManagerTest, EachLevelMusicStartPicksAClipAtRandomFromTheBeginning) {
    std::set<std::string> picked;
    // With two clips and even, independent picks, the chance of twenty rounds all choosing the
    // same one is about 1 in 500,000. The two frames at the end of each round move playback off
    // zero, so the next zero proves a restart.
    for (int i = 0; i < 20; ++i) {
        sm->PlayareaBG_Sound();
        EXPECT_FLOAT_EQ(sm->Playarea_BG->playback_time(), 0.0f);
        picked.insert(sm->Playarea_BG->clip()->name);
        w.frames(2);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"level_a", "level_b"}));
}

TEST_F(SoundManagerTest, ReloadedFirstSceneKeepsOneManagerAndTheMusicCarriesOn) {
    w.frames(10);
    // Taken about one second into the 8 s menu clip. The few frames that follow cannot reach the
    // loop point, so a larger time later means playback went on without a restart.
    float music_time = sm->BG_Sound->playback_time();
    w->scenes().load("Other");
    w.frames(1);
    ASSERT_NE(w->find("SOUND"), nullptr) << "the sound object survives scene changes";
    w->scenes().load("Splash");
    w.frames(2);
    // The reloaded scene built its own manager, which must be gone by now, leaving the first one
    // as both the instance and the component found on "SOUND".
    EXPECT_EQ(w->find_all_components<Sound_Manager>().size(), 1u);
    EXPECT_EQ(Sound_Manager::instance, sm);
    EXPECT_EQ(w->find("SOUND")->get_component<Sound_Manager>(), sm);
    EXPECT_GT(sm->BG_Sound->playback_time(), music_time) << "the first manager keeps playing without a restart";
    // The single play is the one on awake; a second would mean the reload had started the music
    // again.
    EXPECT_EQ(sm->BG_Sound->play_count(), 1u);
    EXPECT_NE(w->find("Menu"), nullptr);
}

TEST_F(SoundManagerTest, FreeCoinCountdownFallsFrom300OnePerSecondAcrossScenes) {
    sm->FreeCoin_Disable();
    EXPECT_EQ(w.prefs().get_int(keys::FREECOIN_ENABLE_TIME), 300);
    w.run_for(1.0);
    EXPECT_EQ(w.prefs().get_int(keys::FREECOIN_ENABLE_TIME), 299);
    // The countdown must outlive the scene it was started in: ten seconds in "Other" take it from
    // 299 to 289.
    w->scenes().load("Other");
    w.run_for(10.0);
    EXPECT_EQ(w.prefs().get_int(keys::FREECOIN_ENABLE_TIME), 289);
    // 300 seconds is more than the 289 left, so this also checks that the count stops at 0 and the
    // routine ends instead of ticking on.
    w.run_for(300.0);
    EXPECT_EQ(w.prefs().get_int(keys::FREECOIN_ENABLE_TIME), 0);
    EXPECT_EQ(w->routines().running_count(), 0u);
}

TEST_F(SoundManagerTest, CountdownStopsAtZeroAndDoesNotWriteWhenAlreadyDone) {
    w.prefs().set_int(keys::FREECOIN_ENABLE_TIME, 1);
    sm->start_routine(sm->Coin_WaitDelay());
    // Slightly over one second, so the first tick has passed and the second is still to come. The
    // routine has written 0 but notices that it is finished only on the next tick.
    w.run_for(1.05);
    EXPECT_EQ(w.prefs().get_int(keys::FREECOIN_ENABLE_TIME), 0);
    // The next tick finds nothing left and ends the countdown.
    w.run_for(1.0);
    EXPECT_EQ(w.prefs().get_int(keys::FREECOIN_ENABLE_TIME), 0);
    EXPECT_EQ(w->routines().running_count(), 0u);

    // A value already below zero is left as it is: the routine ends without writing, so -4 is not
    // raised to 0.
    w.prefs().set_int(keys::FREECOIN_ENABLE_TIME, -4);
    sm->start_routine(sm->Coin_WaitDelay());
    w.run_for(3.0);
    EXPECT_EQ(w.prefs().get_int(keys::FREECOIN_ENABLE_TIME), -4);
    EXPECT_EQ(w->routines().running_count(), 0u);
}

TEST_F(SoundManagerTest, CountdownReadsAFloatCooldownAsWholeSeconds) {
    // The free-coin clock stores the same key as a float.
    w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, 3.0f);
    sm->start_routine(sm->Coin_WaitDelay());
    w.run_for(1.05);
    // After one tick 3.0 has become 2, and the integer and float getters agree on it, so either
    // kind of reader can follow a countdown begun by the other.
    EXPECT_EQ(w.prefs().get_int(keys::FREECOIN_ENABLE_TIME), 2);
    EXPECT_FLOAT_EQ(w.prefs().get_float(keys::FREECOIN_ENABLE_TIME), 2.0f);
}

}  // namespace
