// The music as a lost level ends: heard through the software mix, it fades to silence over the
// sound manager's fade rather than stopping in one step (a click on a device), at any frame time,
// and a continue brings it back at its level.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "game/level/play_area_fixture.hpp"
#include "platform/engine/audio/mix_recorder.hpp"

namespace {

namespace keys = game::keys;

constexpr int kRate = 44100;

// A steady hum with a small ripple: a volume step shows in the samples however the wave stands.
engine::ClipPtr hum(float seconds) {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        pcm[i] = static_cast<std::int16_t>(std::lround(32767 * (0.5 + 0.1 * std::sin(2 * 3.14159265 * 110 * t))));
    }
    return engine::AudioClip::from_samples("level_hum", std::move(pcm), kRate);
}

// The recorder's mix read back from its wave file, full scale being 1.
std::vector<float> read_mix(const engine::MixRecorder& mix, const std::string& name) {
    const auto file = std::filesystem::path(testing::TempDir()) / name;
    EXPECT_TRUE(mix.write_wav(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    std::vector<float> out;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<std::uint8_t>(bytes[i]), hi = static_cast<std::uint8_t>(bytes[i + 1]);
        out.push_back(static_cast<float>(static_cast<std::int16_t>(lo | (hi << 8))) / 32767.0f);
    }
    return out;
}

class GameOverMusic : public testing_support::PlayAreaFixture, public testing::WithParamInterface<float> {
protected:
    GameOverMusic() : PlayAreaFixture(GetParam()) {}
    void SetUp() override {
        PlayAreaFixture::SetUp();
        auto recorder = std::make_unique<engine::MixRecorder>(GetParam(), kRate, true);
        mix = recorder.get();
        w->audio().set_driver(std::move(recorder));
        clock->set_enabled(false);
        w.prefs().set_int(keys::MUSIC, 0);
        w.prefs().set_int(keys::SOUND, 1);
        sound->Playarea_Clip = {hum(4)};
        start(0.2);
    }
    // Seconds of the mix, in samples.
    static std::size_t at(double seconds) { return static_cast<std::size_t>(seconds * kRate); }
    engine::MixRecorder* mix = nullptr;
};

TEST_P(GameOverMusic, FadesOutOverTheFadeInsteadOfCutting) {
    const float dt = GetParam();
    sound->PlayareaBG_Sound();
    const float level = sound->Playarea_BG->volume();
    ASSERT_GT(level, 0.0f);
    w.run_for(0.5);
    const std::size_t end_at = mix->samples();
    area->start_routine(area->GameOver());
    w.run_for(game::Sound_Manager::kMusicFadeSeconds + 0.5);
    EXPECT_EQ(sound->Playarea_BG->volume(), 0.0f) << "silent once the fade is over";
    EXPECT_FALSE(sound->music_fading());

    const std::vector<float> s = read_mix(*mix, "game_over_" + std::to_string(dt) + ".wav");
    ASSERT_GT(s.size(), end_at + at(game::Sound_Manager::kMusicFadeSeconds + 0.4));
    const auto mean = [&s](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += s[i];
        return static_cast<float>(sum / static_cast<double>(to - from));
    };
    // The music's level as heard (after the effects volume and the mix's headroom).
    const float heard = mean(end_at - at(0.2), end_at) / 0.5f;
    ASSERT_GT(heard, 0.05f) << "the music was heard before the end";
    // The hum's own ripple between two samples, and the share of the level one frame's step of a
    // fade over kMusicFadeSeconds may take; a cut takes the whole level (0.4 of it at least) at once.
    const float ripple = heard * 0.1f * 2 * 3.14159265f * 110 / kRate;
    const float frame_step = heard * 0.6f * dt / game::Sound_Manager::kMusicFadeSeconds;
    float biggest = 0;
    // From the end on (the hum itself starts with a step).
    for (std::size_t i = end_at; i < s.size(); ++i) biggest = std::max(biggest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LT(biggest, ripple + 1.5f * frame_step + 2.0f / 32767) << "the music stopped in one step";

    // About half way down half way through the fade, and silent after it.
    const float fade = game::Sound_Manager::kMusicFadeSeconds;
    EXPECT_NEAR(mean(end_at + at(fade * 0.45), end_at + at(fade * 0.55)), heard * 0.25f, heard * 0.08f);
    EXPECT_EQ(mean(end_at + at(fade + 0.2), s.size()), 0.0f);
}

TEST_P(GameOverMusic, AContinueDuringTheFadeBringsTheMusicBackAtItsLevel) {
    sound->PlayareaBG_Sound();
    const float level = sound->Playarea_BG->volume();
    area->start_routine(area->GameOver());
    w.run_for(0.4);
    ASSERT_TRUE(sound->music_fading());
    ASSERT_LT(sound->Playarea_BG->volume(), level);
    area->Watch_Video_Continue_Car();
    w.run_for(game::Sound_Manager::kMusicFadeSeconds);
    EXPECT_FALSE(sound->music_fading());
    EXPECT_FLOAT_EQ(sound->Playarea_BG->volume(), level) << "the fade ended with the continue";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, GameOverMusic, testing::Values(1.0f / 20, 1.0f / 30, 1.0f / 60, 1.0f / 144));

}  // namespace
