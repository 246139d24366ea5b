// The loading screen: routing, the picture sequence, the count to 99 % and the held destination.

#include "game/front_end/Loading_Script.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "content/scenes/loading_scene.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/tween/tween.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::Loading_Script;
using testing_support::TestWorld;

// Runs the real loading scene against two stub destinations and steps it frame by frame on the
// world's own clock. Tests set the prefs or the clock first, call open_loading(), then let
// seconds_until_replaced() run the screen to its end and look at which scene is active.
// level_ready is the one value shared with the loader thread, which is why it is atomic: while it
// is false, PlayArea_Final cannot finish preparing.
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        w->scenes().register_scene("Loading", content::loading_scene());
        w->scenes().register_scene(
            "Splash", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Menu"); }});
        w->scenes().register_scene("PlayArea_Final",
                                   {[this](engine::LoadProgress&) -> std::shared_ptr<engine::SceneAssets> {
                                        // Polls rather than returning, so a test decides how long
                                        // the level takes to prepare. With level_ready left at
                                        // true the loop ends at once.
                                        while (!level_ready.load())
                                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                        return nullptr;
                                    },
                                    [](engine::World& world, engine::SceneAssets*) { world.create_object("Track"); }});
        // Fixed-clock frames outrun the loader thread; let a ready-to-activate load finish so
        // every run sees the same frames. The slow-destination test turns this off.
        w->scenes().set_wait_for_preparation(true);
    }
    // Releases a preparation that is still polling; otherwise its loop would never end.
    void TearDown() override { level_ready = true; }

    // Each call builds a fresh Loading scene, so script is fetched again; a pointer from an
    // earlier call belongs to a scene that has been replaced. The single frame lets the screen
    // start, and tests rely on the routing key having been read by then.
    void open_loading() {
        w->scenes().switch_now("Loading");
        w.frames(1);
        script = w->find_all_components<Loading_Script>().front();
    }
    std::string label() const { return script->Count_TXT->text(); }
    // Runs frames until the loading screen is replaced, at most `limit` seconds.
    double seconds_until_replaced(double limit = 10) {
        // Measures world time, not wall time. Reaching the limit is not reported as a failure
        // here, so callers check the active scene or the returned time themselves.
        double start = w->time().time();
        while (w->scenes().active_scene() == "Loading" && w->time().time() - start < limit) {
            w.frames(1);
            std::this_thread::yield();
        }
        return w->time().time() - start;
    }

    TestWorld w;
    std::atomic<bool> level_ready{true};
    Loading_Script* script = nullptr;
};

TEST_F(LoadingScreenTest, RoutingKeyPicksTheDestinationAndIsResetEveryTime) {
    struct Case {
        int chk_home;
        const char* destination;
    };
    // Only exactly 1 leads to the menu. 0, 2 and -1 all go to the level, so a stray stored value
    // cannot send the player to Splash.
    const Case cases[] = {{1, "Splash"}, {0, "PlayArea_Final"}, {2, "PlayArea_Final"}, {-1, "PlayArea_Final"}};
    for (const Case& c : cases) {
        w.prefs().set_int(keys::CHK_HOME, c.chk_home);
        open_loading();
        // Checked before the screen is replaced: the key is already cleared by the first frame,
        // not on leaving.
        EXPECT_EQ(w.prefs().get_int(keys::CHK_HOME), 0);
        seconds_until_replaced();
        EXPECT_EQ(w->scenes().active_scene(), c.destination) << "CHK_HOME = " << c.chk_home;
    }
}

TEST_F(LoadingScreenTest, OneHomeRequestRoutesOnlyTheNextLoadingScreenToTheMenu) {
    w.prefs().set_int(keys::CHK_HOME, 1);
    open_loading();
    seconds_until_replaced();
    EXPECT_EQ(w->scenes().active_scene(), "Splash");
    // The key is not set again, so this second screen sees the 0 left by the first one and goes to
    // the level.
    open_loading();
    seconds_until_replaced();
    EXPECT_EQ(w->scenes().active_scene(), "PlayArea_Final");
}

// What the player sees: the label and bar as they stand when each frame is drawn.
struct DrawnFrames : engine::FrameObserver {
    Loading_Script* script = nullptr;
    // labels and fills grow together, one entry per drawn frame, so the same index in both means
    // the same frame.
    std::vector<std::pair<double, std::string>> labels;
    std::vector<float> fills;
    void after_frame(engine::World& world) override {
        // Once the scene has been replaced, script points at a component of the old scene, so
        // nothing may be read through it.
        if (world.scenes().active_scene() != "Loading" || !script) return;
        labels.emplace_back(world.time().time(), script->Count_TXT->text());
        fills.push_back(script->Fill_Bar->fill_amount());
    }
};

TEST_F(LoadingScreenTest, ShowsZeroForAboutASecondThenCountsToNinetyNineNeverHundred) {
    open_loading();
    DrawnFrames drawn;
    drawn.script = script;
    w->add_observer(&drawn);
    double start = w->time().time();
    double total = seconds_until_replaced();
    // drawn is a local registered by address, so it is taken off the world before the test body
    // ends.
    w->remove_observer(&drawn);

    // Fatal, because the back() calls below need at least one entry.
    ASSERT_FALSE(drawn.labels.empty());
    int last = 0;
    double first_count_at = -1;
    for (std::size_t i = 0; i < drawn.labels.size(); ++i) {
        const auto& [t, text] = drawn.labels[i];
        ASSERT_EQ(text.back(), '%');
        // stoi stops at the percent sign, so "42%" gives 42, and the bar must then stand at 0.42.
        int shown = std::stoi(text);
        // Several frames may show the same number, but a jump such as 41 to 43 fails, as does any
        // step backwards.
        EXPECT_TRUE(shown == last || shown == last + 1) << "counts one step at a time: " << last << " -> " << shown;
        EXPECT_NE(text, "100%");
        EXPECT_FLOAT_EQ(drawn.fills[i], static_cast<float>(shown) / 100.0f);
        if (shown > 0 && first_count_at < 0) first_count_at = t - start;
        last = shown;
    }
    EXPECT_EQ(drawn.labels.back().second, "99%") << "the last frame drawn shows 99%";
    EXPECT_FLOAT_EQ(drawn.fills.back(), 0.99f);
    // Five pictures at 0.2 s make 1.0 s before the count begins; the tolerance accepts 0.97 to
    // 1.09 s.
    EXPECT_NEAR(first_count_at, 1.03, 0.06) << "0% during the picture sequence";
    // 1.98 s is 99 steps of 0.02 s, so the least total is 2.98 s even though the level is ready
    // from the start.
    EXPECT_GE(total, 1.0 + 1.98) << "a fast destination still waits for the whole count";
    EXPECT_EQ(w->scenes().active_scene(), "PlayArea_Final");
}

TEST_F(LoadingScreenTest, PicturesOneToFiveAreShownThenTheCarStartsMoving) {
    open_loading();
    auto* car = script->MoveCar_Obj->get_component<tween::Tween>();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->is_playing());
    EXPECT_EQ(script->Load_RAW->texture(), script->Texture_IMG[0]);
    for (std::size_t picture = 1; picture <= 5; ++picture) {
        // The extra frame lets a picture change that falls due right at the end of the 0.2 s take
        // effect before it is checked.
        w.run_for(0.2);
        w.frames(1);
        EXPECT_EQ(script->Load_RAW->texture(), script->Texture_IMG[picture]) << "picture " << picture;
        EXPECT_EQ(car->is_playing(), picture == 5);
    }
    // This second falls within the count that follows the pictures, so the loading scene is still
    // up and script may still be used.
    w.run_for(1.0);
    EXPECT_EQ(script->Load_RAW->texture(), script->Texture_IMG[5]) << "the sequence is not started again";
}

TEST_F(LoadingScreenTest, SlowDestinationHoldsTheScreenAtNinetyNine) {
    level_ready = false;
    // With waiting left on, a frame could wait for a preparation that ends only when this same
    // thread sets level_ready further down.
    w->scenes().set_wait_for_preparation(false);
    open_loading();
    // About twice the 3 s a full run needs, so the count has long finished and only the level is
    // holding the screen.
    w.run_for(6.0);
    EXPECT_EQ(w->scenes().active_scene(), "Loading");
    EXPECT_EQ(label(), "99%");
    EXPECT_FLOAT_EQ(script->Fill_Bar->fill_amount(), 0.99f);
    // Released before waiting is switched back on, so the frames that follow have a preparation
    // that can finish.
    level_ready = true;
    w->scenes().set_wait_for_preparation(true);
    seconds_until_replaced();
    EXPECT_EQ(w->scenes().active_scene(), "PlayArea_Final");
}

TEST_F(LoadingScreenTest, ArrivingSlowedDownStillRunsAtNormalSpeed) {
    w->time().set_time_scale(0.25f);
    open_loading();
    EXPECT_FLOAT_EQ(w->time().time_scale(), 1.0f);
    // A normal run takes about 3 s. A screen that is never replaced would return about 10 and fail
    // here too.
    EXPECT_LT(seconds_until_replaced(), 5.0);
}

TEST_F(LoadingScreenTest, MusicOnRestoresListenerAndMenuMusicMusicOffLeavesThem) {
    // sm is used after each open_loading(), so this object has to outlive the scene switches.
    engine::Object& sound = w->create_object("SOUND");
    auto& sm = sound.add_component<game::Sound_Manager>();
    sm.BG_Sound = &sound.add_component<engine::AudioSource>(engine::AudioClip::silent("menu", 5), 0.1f, true, true);
    // Runs the manager's first frame before the volumes are set, so nothing it does on starting
    // can disturb the values below.
    w.frames(1);
    w.prefs().set_float(keys::MUSIC_VOLUME, 0.5f);

    w.prefs().set_int(keys::MUSIC, 1);
    w->audio().set_listener_volume(0.3f);
    sm.BG_Sound->set_volume(0.1f);
    open_loading();
    EXPECT_FLOAT_EQ(w->audio().listener_volume(), 0.3f);
    EXPECT_FLOAT_EQ(sm.BG_Sound->volume(), 0.1f);

    // 0 means music on and 1 means off. The volumes still stand at 0.3 and 0.1 from the first
    // half, so the new values can only come from this second opening.
    w.prefs().set_int(keys::MUSIC, 0);
    open_loading();
    EXPECT_FLOAT_EQ(w->audio().listener_volume(), 1.0f);
    EXPECT_FLOAT_EQ(sm.BG_Sound->volume(), 0.35f);
}

}  // namespace
