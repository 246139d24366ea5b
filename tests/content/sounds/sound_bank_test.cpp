// The sound bank's music is made only when it first plays, and is as long as its clip says.

#include "content/sounds/sound_bank.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SoundBank, MusicIsMadeWhenFirstPlayedAndLastsAsLongAsItsClipSays) {
    const content::SoundBank& bank = content::SoundBank::get();
    ASSERT_EQ(bank.level_music.size(), 2u);
    std::vector<engine::ClipPtr> music = bank.level_music;
    music.push_back(bank.menu_music);
    for (const engine::ClipPtr& clip : music) {
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->is_deferred()) << clip->name;
        EXPECT_GT(clip->length_seconds, 5.0f) << clip->name;
        const auto& pcm = clip->pcm();
        EXPECT_EQ(static_cast<float>(pcm.size()), clip->length_seconds * static_cast<float>(clip->sample_rate))
            << clip->name << ": the samples made last as long as the clip said before";
        bool sound = false;
        for (std::int16_t s : pcm) sound = sound || s != 0;
        EXPECT_TRUE(sound) << clip->name;
    }
}

}  // namespace
