// Sound sources on the mixer: a channel each, volumes through the listener, restarts and stops.
// Uses SDL's silent "dummy" output, which mixes like a real device but needs no hardware.

#include "platform/drivers/mixer/mixer_audio_driver.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Plays generated square waves through the mixer driver and reads back channels, volumes and start
// counts. The world's audio system owns the driver, while the fixture keeps a bare pointer to
// query it. Fixture tests change a source, run a world frame, and only then look at the mixer. The
// wave changes sign every 25 samples, so a period is 50 samples, or 441 Hz at 22050 samples a
// second.
engine::ClipPtr tone(const char* name, float seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>((i / 25) % 2 ? 8000 : -8000);
    return engine::AudioClip::from_samples(name, std::move(s), 22050, 1);
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before opening, since SDL reads the variable when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        auto d = drivers::mixer::MixerAudioDriver::open(why);
        ASSERT_TRUE(d) << why;
        // Taken before the move below, which leaves d empty.
        mixer = d.get();
        w->audio().set_driver(std::move(d));
    }
    void TearDown() override {
        // Ownership ends here, so mixer must not be used afterwards.
        w->audio().set_driver(nullptr);
        unsetenv("SDL_AUDIODRIVER");
    }
    engine::AudioSource& source(engine::ClipPtr clip, bool loop = false) {
        auto& s = w->create_object("S").add_component<engine::AudioSource>(std::move(clip), 1.0f, loop);
        w.frames(1);
        return s;
    }
    TestWorld w;
    drivers::mixer::MixerAudioDriver* mixer = nullptr;
};

TEST_F(MixerTest, EverySourceGetsItsOwnChannelAndPlaysOnIt) {
    auto& a = source(tone("a", 2));
    auto& b = source(tone("b", 2));
    a.play();
    b.play();
    w.frames(1);
    EXPECT_NE(mixer->channel_of(a), mixer->channel_of(b));
    EXPECT_TRUE(mixer->channel_playing(mixer->channel_of(a)));
    EXPECT_TRUE(mixer->channel_playing(mixer->channel_of(b)));
    a.stop();
    w.frames(1);
    EXPECT_FALSE(mixer->channel_playing(mixer->channel_of(a)));
    EXPECT_TRUE(mixer->channel_playing(mixer->channel_of(b)));
}

TEST_F(MixerTest, TheListenerVolumeScalesAllButSourcesThatIgnoreIt) {
    auto& effect = source(tone("fx", 2));
    auto& music = source(tone("music", 2), true);
    music.set_ignore_listener_volume(true);
    effect.set_volume(0.8f);
    music.set_volume(0.5f);
    w->audio().set_listener_volume(0.5f);
    effect.play();
    music.play();
    w.frames(1);
    // The exact product is 51.2, which the channel holds as the whole number 51.
    EXPECT_EQ(mixer->channel_volume(mixer->channel_of(effect)), 51);  // 0.8 x 0.5 of 128
    EXPECT_EQ(mixer->channel_volume(mixer->channel_of(music)), 64);   // 0.5, whatever the listener
    // Both sources are already sounding, so this checks that a change reaches running channels and
    // not just new ones.
    w->audio().set_listener_volume(0);
    w.frames(1);
    EXPECT_EQ(mixer->channel_volume(mixer->channel_of(effect)), 0);
    EXPECT_EQ(mixer->channel_volume(mixer->channel_of(music)), 64);
}

TEST_F(MixerTest, PlayingASoundingSourceRestartsItsVoiceAndLoopsKeepGoing) {
    auto& horn = source(tone("horn", 2));
    horn.play();
    w.frames(1);
    // The two-second tone is still sounding here, so a second start can only be a restart.
    horn.play();
    w.frames(1);
    EXPECT_EQ(mixer->starts(), 2u);
    auto& engine_loop = source(tone("loop", 0.05f), true);
    engine_loop.play();
    w.frames(1);
    // The clip lasts 0.05 s, so 200 ms is about four times its length and an unlooped voice would
    // have ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    w.frames(1);
    EXPECT_TRUE(mixer->channel_playing(mixer->channel_of(engine_loop)));
    // Two starts for the horn and one for the loop: going round again does not count as a start.
    EXPECT_EQ(mixer->starts(), 3u);
}

TEST_F(MixerTest, ADestroyedSourceFreesItsChannel) {
    auto& a = source(tone("a", 2));
    a.play();
    w.frames(1);
    // Kept before the source goes, because the lookup gives -1 afterwards.
    int ch = mixer->channel_of(a);
    w->destroy(a.object());
    w.frames(1);
    EXPECT_EQ(mixer->channel_of(a), -1);
    EXPECT_FALSE(mixer->channel_playing(ch));
}

TEST(MixerOpen, WithoutASoundDeviceOpeningFailsWithAReason) {
    setenv("SDL_AUDIODRIVER", "no_such_output", 1);
    std::string why;
    auto d = drivers::mixer::MixerAudioDriver::open(why);
    // Cleared before the checks, so the bad name does not stay behind for later tests.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(d, nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace
