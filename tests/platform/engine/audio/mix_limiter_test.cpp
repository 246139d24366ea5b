// The mix's headroom and the software mix: sources whose loudest samples add past the ceiling are
// turned down together at once, a quiet mix is left alone, the gain comes back up per second of
// real time (the same at 20 and 144 frames a second), and the software mix adds voices as a
// device would, so a crowd that would clip does not once the limiter is on.

#include "platform/engine/audio/mix_limiter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/audio/mix_recorder.hpp"
#include "platform/engine/core/object.hpp"
#include "support/test_world.hpp"

namespace {

// A steady tone of this peak, a second long.
engine::ClipPtr tone(const char* name, float peak) {
    std::vector<std::int16_t> s(44100);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(std::lround(peak * 32767 * std::sin(static_cast<double>(i) * 0.0627)));
    return engine::AudioClip::from_samples(name, std::move(s));
}

struct Rig {
    // Headroom is kept only where something is heard: the rig plays through the software mix.
    explicit Rig(float frame = 1.0f / 60) : w(frame) {
        w->audio().set_driver(std::make_unique<engine::MixRecorder>(frame));
    }
    engine::AudioSource& source(const engine::ClipPtr& clip, float volume) {
        engine::Object& o = w->create_object("Source");
        auto& s = o.add_component<engine::AudioSource>(clip, volume, true, true);
        return s;
    }
    testing_support::TestWorld w;
};

TEST(MixLimiter, TurnsACrowdDownAtOnceAndLeavesAQuietMixAlone) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> sources;  // peak, volume
        float gain;
    };
    const Case cases[] = {
        {"one quiet source", {{0.5f, 1}}, 1},
        {"two that fit", {{0.4f, 1}, {0.9f, 0.5f}}, 1},
        {"two at full scale", {{1, 1}, {1, 1}}, 0.445f},
        {"four skids and the music", {{0.9f, 1}, {0.9f, 1}, {0.9f, 1}, {0.9f, 1}, {0.8f, 0.3f}}, 0.89f / 3.84f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        std::vector<engine::AudioSource*> all;
        for (auto [peak, volume] : c.sources) all.push_back(&r.source(tone("t", peak), volume));
        r.w.frames(1);
        EXPECT_NEAR(r.w->audio().limiter().gain(), c.gain, 2e-3f);
        float sum = 0;
        for (auto* s : all) sum += s->effective_volume(1) * r.w->audio().limiter().peak_of(s->clip());
        EXPECT_LE(sum, 0.89f + 1e-3f);
    }
}

TEST(MixLimiter, TheGainComesBackPerSecondOfRealTimeAtAnyFrameRate) {
    float after[2] = {};
    const float frames[] = {1.0f / 20, 1.0f / 144};
    for (int k = 0; k < 2; ++k) {
        Rig r(frames[k]);
        r.source(tone("a", 1), 1);
        auto& b = r.source(tone("b", 1), 1);
        r.w.frames(2);
        ASSERT_LT(r.w->audio().limiter().gain(), 0.5f);
        b.stop();
        r.w.run_for(0.5);
        after[k] = r.w->audio().limiter().gain();
        EXPECT_GT(after[k], 0.5f);
        EXPECT_LT(after[k], 0.89f) << "not in one step";
        r.w.run_for(3);
        EXPECT_NEAR(r.w->audio().limiter().gain(), 0.89f, 0.01f);
    }
    EXPECT_NEAR(after[0], after[1], 0.03f);
}

TEST(MixRecorder, AddsVoicesAsADeviceWouldAndTheLimiterKeepsThemUnderFullScale) {
    for (bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "limited" : "open");
        Rig r;
        auto rec = std::make_unique<engine::MixRecorder>(1.0f / 60);
        engine::MixRecorder& mix = *rec;
        r.w->audio().set_driver(std::move(rec));
        if (!limited) r.w->audio().limiter().ceiling = 100;
        r.source(tone("a", 0.8f), 1);
        r.source(tone("b", 0.8f), 1);
        r.w.run_for(1);
        EXPECT_GT(mix.samples(), 44000);
        if (limited) {
            EXPECT_EQ(mix.clipped(), 0);
            EXPECT_NEAR(mix.peak(), 0.89f, 0.02f);
        } else {
            // The same tone twice: twice the peak, past full scale.
            EXPECT_NEAR(mix.peak(), 1.6f, 0.02f);
            EXPECT_GT(mix.clipped(), 1000);
        }
        EXPECT_EQ(mix.loudness_by_clip_db().size(), 2u);
    }
}

// A run that plays nothing (headless, the null driver) keeps no headroom, so it never makes the
// samples of clips that are made only when first heard.
TEST(MixLimiter, ARunThatPlaysNothingMakesNoSamples) {
    testing_support::TestWorld w;
    int made = 0;
    auto clip = engine::AudioClip::deferred("later", 4410, 44100, 1, [&made] {
        ++made;
        return std::vector<std::int16_t>(4410, 1000);
    });
    engine::Object& o = w->create_object("Source");
    o.add_component<engine::AudioSource>(clip, 1.0f, true, true);
    w.frames(3);
    EXPECT_EQ(made, 0);
    w->audio().set_driver(std::make_unique<engine::MixRecorder>(1.0f / 60));
    w.frames(1);
    EXPECT_EQ(made, 1) << "heard, its samples are made once";
    EXPECT_NEAR(w->audio().limiter().peak_of(clip), 1000.0f / 32767, 1e-4f);
}

}  // namespace
