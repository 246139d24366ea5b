// Sound sources on the null driver: playing time, looping, restarts, pitch and the listener volume.

#include "platform/engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include "platform/engine/audio/audio_system.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Steps a test world by fixed frame lengths and compares what a sound source reports with the
// clip's length in seconds. The clips are silent and have a stated length, so frames times frame
// length gives the expected playback time. The tests cover one-shot ends, restarts, looping, pitch
// limits, the listener volume and a paused game.
TEST(AudioSource, OneShotPlaysForItsLengthThenStops) {
    TestWorld w(0.1f);
    auto& s = w->create_object("o").add_component<engine::AudioSource>(engine::AudioClip::silent("beep", 0.35f));
    w.frames(1);
    s.play();
    w.frames(3);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.playback_time(), 0.3f, 1e-4);
    // The fourth frame brings the time to 0.4 s, past the clip's 0.35 s.
    w.frames(1);
    EXPECT_FALSE(s.is_playing());
}

TEST(AudioSource, PlayingAgainRestartsFromTheBeginning) {
    TestWorld w(0.1f);
    auto& s = w->create_object("o").add_component<engine::AudioSource>(engine::AudioClip::silent("click", 1.0f));
    w.frames(1);
    s.play();
    w.frames(5);
    s.play();
    // Half of the one-second clip had played, so a zero here comes from the second play().
    EXPECT_FLOAT_EQ(s.playback_time(), 0.0f);
    EXPECT_EQ(s.play_count(), 2u);
}

TEST(AudioSource, LoopKeepsPlayingAndPlaysOnAwake) {
    TestWorld w(0.1f);
    auto& s = w->create_object("o").add_component<engine::AudioSource>(engine::AudioClip::silent("music", 0.25f), 1.0f,
                                                                       true, true);
    // Ten frames are 1.0 s, four lengths of the clip, and this test makes no call to play().
    w.frames(10);
    EXPECT_TRUE(s.is_playing());
    EXPECT_LT(s.playback_time(), 0.25f);
}

TEST(AudioSource, PitchPlaysTheClipFasterOrSlowerWithinItsRange) {
    struct Case {
        float asked, kept, seconds_to_end;
    };
    for (const Case& k :
         {Case{2.0f, 2.0f, 0.5f}, Case{0.5f, 0.5f, 2.0f}, Case{10.0f, engine::AudioSource::kMaxPitch, 0.25f},
          Case{0.0f, engine::AudioSource::kMinPitch, 4.0f}}) {
        // A frame length whose multiples add up exactly.
        TestWorld w(0.125f);
        auto& s = w->create_object("o").add_component<engine::AudioSource>(engine::AudioClip::silent("note", 1.0f));
        w.frames(1);
        s.set_pitch(k.asked);
        EXPECT_FLOAT_EQ(s.pitch(), k.kept);
        s.play();
        // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.5 s gives 4 frames,
        // 4.0 s gives 32.
        const int frames = static_cast<int>(k.seconds_to_end / 0.125f + 0.5f);
        w.frames(frames - 1);
        EXPECT_TRUE(s.is_playing()) << "pitch " << k.asked;
        w.frames(1);
        EXPECT_FALSE(s.is_playing()) << "pitch " << k.asked;
    }
}

TEST(AudioSource, ListenerVolumeScalesAllButSourcesThatIgnoreIt) {
    TestWorld w;
    auto& fx = w->create_object("fx").add_component<engine::AudioSource>(engine::AudioClip::silent("a", 1), 0.8f);
    auto& music = w->create_object("m").add_component<engine::AudioSource>(engine::AudioClip::silent("b", 1), 0.5f);
    music.set_ignore_listener_volume(true);
    w->audio().set_listener_volume(0.25f);
    // 0.8 * 0.25 = 0.2, while the source that ignores the listener keeps its own 0.5.
    EXPECT_FLOAT_EQ(fx.effective_volume(w->audio().listener_volume()), 0.2f);
    EXPECT_FLOAT_EQ(music.effective_volume(w->audio().listener_volume()), 0.5f);
}

TEST(AudioSource, PlaybackRunsOnRealTimeWhileTheGameIsPaused) {
    TestWorld w(0.1f);
    auto& s = w->create_object("o").add_component<engine::AudioSource>(engine::AudioClip::silent("alert", 0.5f));
    w.frames(1);
    w->time().set_time_scale(0);
    s.play();
    // Six frames are 0.6 s of real time against a 0.5 s clip; at time scale 0 the game's own time
    // would not move.
    w.frames(6);
    EXPECT_FALSE(s.is_playing());
}

}  // namespace
