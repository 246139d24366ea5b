// The free-coin video button: its click sound and the video request, each skipped when its
// collaborator is missing, and no state change without a button.

#include "game/ads/Video_ADS_Call.hpp"

#include <gtest/gtest.h>

#include "content/ads/ads_controller_fixture.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/ui/button.hpp"

namespace {

namespace keys = game::keys;
using game::Video_ADS_Call;

// Presses the free-coin video button through its component and looks for the effects elsewhere:
// the play count of the click sound, the agent's screen or the toast board, and the stored
// cooldown. Tests that need an ad controller call open(), which loads the menu scene; the others
// leave it out on purpose. The sound object is likewise added just where a test wants it.
class VideoAdsCallTest : public testing_support::AdsControllerFixture {
protected:
    engine::AudioSource& add_sound() {
        engine::Object& sound = w->create_object("SOUND");
        auto& m = sound.add_component<game::Sound_Manager>();
        // The clip is silent, so tests judge the click by the source's play count.
        m.BT_Sound = &sound.add_component<engine::AudioSource>(engine::AudioClip::silent("click", 0.2f), 1.0f);
        return *m.BT_Sound;
    }
};

TEST_F(VideoAdsCallTest, PressingClicksAndAsksForAVideoWithoutStartingTheCooldown) {
    open();
    engine::AudioSource& click = add_sound();
    auto& call = w->create_object("Caller").add_component<Video_ADS_Call>();
    // open() runs a single frame; the video needs this time to load before it can be shown.
    w.run_for(1.6);
    const auto before = click.play_count();
    call.Video_To_FreeCoin();
    EXPECT_EQ(click.play_count(), before + 1);
    EXPECT_EQ(agent().screen().kind, ads_sdk::AdScreen::Kind::RewardedVideo);
    EXPECT_EQ(w.prefs().get_float(keys::FREECOIN_ENABLE_TIME), 0.0f);
}

TEST_F(VideoAdsCallTest, WithoutASoundObjectItStillAsksForTheVideo) {
    open();
    auto& call = w->create_object("Caller").add_component<Video_ADS_Call>();
    // Offline, a request that reaches the controller answers with a toast at once, so the test
    // need not wait for a video to load.
    network().force_offline();
    call.Video_To_FreeCoin();
    settle_ui();
    EXPECT_EQ(toasts().current(), "Connect to internet");
    EXPECT_TRUE(w->last_error().empty());
}

TEST_F(VideoAdsCallTest, WithoutAControllerOnlyTheClickIsHeard) {
    // open() is skipped, so no controller exists and the agent has to be configured here.
    agent().configure({}, 1);
    engine::AudioSource& click = add_sound();
    auto& call = w->create_object("Caller").add_component<Video_ADS_Call>();
    w.frames(1);
    const auto before = click.play_count();
    // With a controller, an offline request would post a toast, as in the test above. An empty
    // board after the interface thread has settled therefore shows that no request was made.
    network().force_offline();
    call.Video_To_FreeCoin();
    settle_ui();
    EXPECT_EQ(click.play_count(), before + 1);
    EXPECT_EQ(toasts().pending(), 0u);
    EXPECT_EQ(agent().stats().rewarded_videos_shown, 0);
}

TEST_F(VideoAdsCallTest, TheButtonFollowsTheCooldownAndWithoutOneNothingHappens) {
    auto& call = w->create_object("Caller").add_component<Video_ADS_Call>();
    // No scene is opened, so no free-coin clock counts this value down and it changes only when
    // the test writes it.
    w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, 10.0f);
    // No button set: the step leaves the store alone (an error in it fails the test).
    w.frames(1);
    EXPECT_EQ(w.prefs().get_float(keys::FREECOIN_ENABLE_TIME), 10.0f);
    auto& button = w->create_object("FreeCoin_BT").add_component<engine::Button>();
    call.FreeCoin_BT = &button;
    w.frames(1);
    EXPECT_FALSE(button.interactable());
    w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, 0.0f);
    w.frames(1);
    EXPECT_TRUE(button.interactable());
}

}  // namespace
