// The sound bank's sounds are made only when they may be heard, and each lasts as long as its clip
// said before it was made.

#include "content/sounds/sound_bank.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SoundBank, EverySoundIsDeferredAndLastsAsLongAsItsClipSays) {
    const content::SoundBank& b = content::SoundBank::get();
    ASSERT_EQ(b.level_music.size(), 2u);
    std::vector<engine::ClipPtr> all = {b.click, b.alert, b.purchase, b.level_complete, b.game_over, b.clock,
                                        b.horn, b.pickup, b.menu_music, b.level_music[0], b.level_music[1],
                                        b.engine_idle, b.engine_drive, b.skid, b.crash, b.nitro, b.turbo,
                                        b.gear_shift};
    for (const engine::ClipPtr& clip : all) {
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->is_deferred()) << clip->name;
        EXPECT_GT(clip->length_seconds, 0.05f) << clip->name;
        const auto& pcm = clip->pcm();
        EXPECT_NEAR(static_cast<double>(pcm.size()),
                    static_cast<double>(clip->length_seconds) * clip->sample_rate * clip->channels, 0.5)
            << clip->name << ": the samples made last as long as the clip said before";
        bool sound = false;
        for (std::int16_t s : pcm) sound = sound || s != 0;
        EXPECT_TRUE(sound) << clip->name;
    }
}

}  // namespace
