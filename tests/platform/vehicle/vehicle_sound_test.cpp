// The car's sounds as the output driver receives them: the engine note's pitch follows the revs,
// the skid follows the tyres' slip, and a gear change is heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "vehicle_fixture.hpp"

namespace {

using vehicle::VehicleController;

// What a driver is handed each frame, per source: the last frame's values.
struct Heard {
    float pitch = 1;
    float volume = 0;
    bool playing = false;
    unsigned starts = 0;
};

class RecordingDriver final : public engine::AudioDriver {
public:
    // The record is shared, so it outlives whichever of the test and the world goes first.
    explicit RecordingDriver(std::shared_ptr<std::map<const engine::AudioSource*, Heard>> out) : out_(std::move(out)) {}
    void update(const std::vector<engine::AudioSource*>& sources, float listener_volume) override {
        for (engine::AudioSource* s : sources)
            (*out_)[s] = {s->pitch(), s->effective_volume(listener_volume), s->is_playing(), s->play_count()};
    }
    void forget(const engine::AudioSource& s) override { out_->erase(&s); }

private:
    std::shared_ptr<std::map<const engine::AudioSource*, Heard>> out_;
};

class VehicleSoundTest : public testing_support::VehicleFixture {
protected:
    VehicleController& car() {
        testing_support::TestCarOptions o;
        o.position = {0, 0.3f, -1500};
        auto loop = engine::AudioClip::silent("loop", 1.0f);
        o.sounds.engine_on = o.sounds.engine_off = o.sounds.idle = o.sounds.reversing = loop;
        o.sounds.skid = engine::AudioClip::silent("skid", 1.0f);
        o.sounds.gear_shift = engine::AudioClip::silent("gear", 0.25f);
        w->audio().set_driver(std::make_unique<RecordingDriver>(record));
        auto& c = testing_support::build_test_car(w.world(), o);
        w.frames(1);
        return c;
    }
    // The engine loop under load is the car's first sound source.
    const Heard& engine_note(const VehicleController& c) { return heard[c.sound_sources().front()]; }

    std::shared_ptr<std::map<const engine::AudioSource*, Heard>> record =
        std::make_shared<std::map<const engine::AudioSource*, Heard>>();
    std::map<const engine::AudioSource*, Heard>& heard = *record;
};

TEST_F(VehicleSoundTest, TheEngineNotesPitchReachingTheDriverRisesWithTheRevs) {
    auto& c = car();
    w.run_for(1.0);
    const float idle_pitch = engine_note(c).pitch;
    c.throttle_input = 1;
    // Through first and second gear: the revs climb, fall at each change and climb again.
    struct Sample {
        float rpm, pitch;
    };
    std::vector<Sample> samples;
    for (int i = 0; i < 60 * 8; ++i) {
        w.frames(1);
        samples.push_back({c.engine_rpm(), engine_note(c).pitch});
    }
    EXPECT_TRUE(engine_note(c).playing);
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.rpm < b.rpm; });
    ASSERT_GT(samples.back().rpm - samples.front().rpm, 2500) << "the run covers the rev range";
    for (std::size_t i = 1; i < samples.size(); ++i)
        EXPECT_GE(samples[i].pitch, samples[i - 1].pitch - 1e-5f) << "at " << samples[i].rpm << " rpm";
    EXPECT_GT(samples.back().pitch, 1.8f * samples.front().pitch);
    EXPECT_GT(samples.back().pitch, idle_pitch * 1.8f) << "high revs sound higher than idle";
}

TEST_F(VehicleSoundTest, GearChangesAreHeard) {
    auto& c = car();
    const engine::AudioSource* gear = c.sound_sources()[5];
    ASSERT_EQ(gear->clip()->name, "gear");
    w.run_for(1.0);
    const unsigned before = heard[gear].starts;
    c.throttle_input = 1;
    int changes = 0;
    for (int i = 0, last = c.current_gear(); i < 60 * 10; ++i) {
        w.frames(1);
        if (c.current_gear() != last) ++changes;
        last = c.current_gear();
    }
    ASSERT_GE(changes, 2);
    EXPECT_GE(heard[gear].starts - before, static_cast<unsigned>(changes));
}

TEST_F(VehicleSoundTest, TheSkidsVolumeFollowsTheTyresSlip) {
    auto& c = car();
    w.run_for(1.0);
    c.throttle_input = 1;
    while (c.speed() < 60) w.frames(1);
    c.throttle_input = 0;
    // Rolling straight: no tyre skids.
    w.run_for(0.5);
    for (const auto& wh : c.wheels) EXPECT_EQ(heard[wh->skid_source()].volume, 0.0f);
    // A handbrake turn: the rear tyres slide, and the harder they slide the louder they sound.
    c.steer_input = 1;
    c.handbrake_input = 1;
    struct Sample {
        float slip, volume;
    };
    std::vector<Sample> samples;
    float loudest = 0;
    for (int i = 0; i < 90; ++i) {
        w.frames(1);
        for (const auto& wh : c.wheels) {
            const Heard& h = heard[wh->skid_source()];
            loudest = std::max(loudest, h.volume);
            // Past the slip where a tyre starts to sound.
            if (wh->combined_slip() > 1.6f) samples.push_back({wh->combined_slip(), h.volume});
        }
    }
    EXPECT_GT(loudest, 0.3f);
    ASSERT_GT(samples.size(), 20u);
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.slip < b.slip; });
    // The volume is set at the wheel's step, the slip read a physics step later: a tyre sliding
    // clearly harder (half a unit of slip) is never quieter.
    float quieter_slips_loudest = 0;
    for (std::size_t i = 0, j = 0; i < samples.size(); ++i) {
        for (; samples[j].slip < samples[i].slip - 0.5f; ++j)
            quieter_slips_loudest = std::max(quieter_slips_loudest, samples[j].volume);
        EXPECT_GE(samples[i].volume, quieter_slips_loudest - 0.05f) << "at slip " << samples[i].slip;
    }
    EXPECT_GT(samples.back().volume, samples.front().volume + 0.3f);
    // Gripping again, the skid fades out and stops.
    c.steer_input = 0;
    c.handbrake_input = 0;
    w.run_for(3.0);
    for (const auto& wh : c.wheels) {
        EXPECT_EQ(heard[wh->skid_source()].volume, 0.0f);
        EXPECT_FALSE(heard[wh->skid_source()].playing);
    }
}

}  // namespace
