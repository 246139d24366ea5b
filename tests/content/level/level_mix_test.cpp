// The sound of a level as the player hears it: level 1 driven to its goal by the autopilot, with
// the menu's sound manager, the car's engine and tyres, the music and the events, added up in
// software as a device would. No sample of the mix passes full scale, the mix is not silent, and
// the level's end fades out rather than stopping in one step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "content/autopilot/autopilot_install.hpp"
#include "content/level/level_world.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/audio/mix_recorder.hpp"

namespace {

using game::PlayArea;

class LevelMix : public testing_support::LevelWorld {};

TEST_F(LevelMix, LevelOneDrivenToItsGoalNeverClipsAndFadesOut) {
    auto recorder = std::make_unique<engine::MixRecorder>(1.0f / 60);
    engine::MixRecorder& mix = *recorder;
    w->audio().set_driver(std::move(recorder));
    open_level(1);
    w.prefs().set_int(game::keys::RATE_CLICK, 1);
    content::install_autopilot(w.world());
    ASSERT_TRUE(run_until([] { return PlayArea::CHK_LEVEL_Complete == 1; }, 120));
    // The end: the complete panel, its sound, then the fade.
    float last = w->audio().listener_volume(), biggest_step = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        w.frames(1);
        const float now = w->audio().listener_volume();
        biggest_step = std::max(biggest_step, last - now);
        last = now;
    }
    EXPECT_EQ(last, 0.0f) << "silent at the end";
    EXPECT_LT(biggest_step, 0.1f) << "faded, not cut";

    for (const auto& [clip, db] : mix.loudness_by_clip_db()) std::printf("  %-20s %6.1f dB\n", clip.c_str(), db);
    std::printf("mix: peak %.3f, %ld clipped of %ld samples, %.1f dB\n", mix.peak(), mix.clipped(), mix.samples(),
                mix.loudness_db());
    EXPECT_GT(mix.samples(), 44100 * 30);
    EXPECT_GT(mix.loudness_db(), -40.0f) << "the level is heard";
    EXPECT_EQ(mix.clipped(), 0);
    EXPECT_LE(mix.peak(), 1.0f);
}

}  // namespace
