// Sound sources on OpenAL: a voice each, volumes through the listener, pitch, restarts and stops.
// Uses OpenAL Soft's silent "null" output, which mixes like a real device but needs no hardware.

#include "platform/drivers/openal/openal_audio_driver.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Plays generated square waves through the OpenAL driver and checks voices, gain, pitch and start
// counts. Fixture tests set a source up, run a world frame, then query the driver through a bare
// pointer while the world's audio system owns it. The last test opens drivers directly, without a
// world. Samples alternate in blocks of 25 between -8000 and 8000, starting low, and a 2-second
// tone holds 44100 of them.
engine::ClipPtr tone(const char* name, float seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>((i / 25) % 2 ? 8000 : -8000);
    return engine::AudioClip::from_samples(name, std::move(s), 22050, 1);
}

// OpenAL Soft reads its output list once, at its first use in the process: every test here asks
// for the null output before it opens anything, so none reaches a real sound card.
void null_output() {
    // The final 1 replaces a value already in the environment, so an outside setting cannot choose
    // a real output.
    setenv("ALSOFT_DRIVERS", "null", 1);
}

// If opening fails, the assertion ends SetUp with al still null, and GoogleTest skips the test
// body but still runs TearDown.
class OpenAlTest : public ::testing::Test {
protected:
    void SetUp() override {
        null_output();
        std::string why;
        auto d = drivers::openal::OpenAlAudioDriver::open(why);
        ASSERT_TRUE(d) << why;
        // A non-owning pointer, good only until TearDown replaces the driver.
        al = d.get();
        w->audio().set_driver(std::move(d));
    }
    void TearDown() override { w->audio().set_driver(nullptr); }
    engine::AudioSource& source(engine::ClipPtr clip, bool loop = false) {
        auto& s = w->create_object("S").add_component<engine::AudioSource>(std::move(clip), 1.0f, loop);
        // The source goes through one frame before the test gets it, so what the test does next
        // shows up in a later frame.
        w.frames(1);
        return s;
    }
    TestWorld w;
    drivers::openal::OpenAlAudioDriver* al = nullptr;
};

TEST_F(OpenAlTest, EverySourceGetsItsOwnVoiceAndPlaysOnIt) {
    auto& a = source(tone("a", 2));
    auto& b = source(tone("b", 2));
    a.play();
    b.play();
    w.frames(1);
    EXPECT_EQ(al->voice_count(), 2u);
    EXPECT_TRUE(al->voice_playing(a));
    EXPECT_TRUE(al->voice_playing(b));
    a.stop();
    // The stop is looked for only after a frame, as the plays were.
    w.frames(1);
    EXPECT_FALSE(al->voice_playing(a));
    EXPECT_TRUE(al->voice_playing(b));
}

TEST_F(OpenAlTest, TheListenerVolumeScalesAllButSourcesThatIgnoreIt) {
    auto& effect = source(tone("fx", 2));
    auto& music = source(tone("music", 2), true);
    music.set_ignore_listener_volume(true);
    effect.set_volume(0.8f);
    music.set_volume(0.5f);
    w->audio().set_listener_volume(0.5f);
    effect.play();
    music.play();
    w.frames(1);
    // 0.8 x 0.5 gives 0.4, compared as a float because the gain is not rounded to whole steps.
    EXPECT_FLOAT_EQ(al->voice_gain(effect), 0.4f);
    EXPECT_FLOAT_EQ(al->voice_gain(music), 0.5f);  // whatever the listener
    w->audio().set_listener_volume(0);
    w.frames(1);
    EXPECT_FLOAT_EQ(al->voice_gain(effect), 0.0f);
    EXPECT_FLOAT_EQ(al->voice_gain(music), 0.5f);
}

TEST_F(OpenAlTest, EachVoicePlaysAtItsSourcesPitch) {
    auto& low = source(tone("low", 2), true);
    auto& high = source(tone("high", 2), true);
    low.play();
    high.play();
    // Set after play but before the frame, so one update has to bring both the start and the
    // pitch.
    low.set_pitch(0.5f);
    high.set_pitch(2.5f);
    w.frames(1);
    EXPECT_FLOAT_EQ(al->voice_pitch(low), 0.5f);
    EXPECT_FLOAT_EQ(al->voice_pitch(high), 2.5f);
    // Changed while the voice sounds, to show that pitch is followed during play.
    high.set_pitch(1.2f);
    w.frames(1);
    EXPECT_FLOAT_EQ(al->voice_pitch(high), 1.2f);
    EXPECT_TRUE(al->voice_playing(high)) << "a new pitch does not restart the voice";
    // One start each for low and high; the later pitch change added none.
    EXPECT_EQ(al->starts(), 2u);
}

TEST_F(OpenAlTest, PlayingASoundingSourceRestartsItsVoiceAndLoopsKeepGoing) {
    auto& horn = source(tone("horn", 2));
    horn.play();
    w.frames(1);
    // Played again well inside the tone's two seconds, so the voice is still busy when the restart
    // is asked for.
    horn.play();
    w.frames(1);
    EXPECT_EQ(al->starts(), 2u);
    auto& engine_loop = source(tone("loop", 0.05f), true);
    engine_loop.play();
    w.frames(1);
    // Four lengths of the 0.05 s clip pass here, so only a looping voice can still be playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    w.frames(1);
    EXPECT_TRUE(al->voice_playing(engine_loop));
    EXPECT_EQ(al->starts(), 3u);
}

TEST_F(OpenAlTest, ADestroyedSourceFreesItsVoice) {
    auto& a = source(tone("a", 2));
    a.play();
    w.frames(1);
    // Checked first, since the absence tested below would mean nothing if the voice had never
    // existed.
    ASSERT_TRUE(al->has_voice(a));
    w->destroy(a.object());
    w.frames(1);
    EXPECT_FALSE(al->has_voice(a));
    EXPECT_EQ(al->voice_count(), 0u);
}

TEST(OpenAlOpen, TheNullOutputOpensAndAMissingDeviceFailsWithAReason) {
    null_output();
    std::string why;
    auto d = drivers::openal::OpenAlAudioDriver::open(why);
    ASSERT_TRUE(d) << why;
    EXPECT_FALSE(d->device_name().empty());
    // Closes the first driver before the second is tried, so the two are never open together.
    d.reset();
    auto missing = drivers::openal::OpenAlAudioDriver::open(why, "no such output");
    EXPECT_EQ(missing, nullptr);
    // The reason has to name the device asked for, not merely be non-empty.
    EXPECT_NE(why.find("no such output"), std::string::npos) << why;
}

}  // namespace
