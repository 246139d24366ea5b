// Deferred clips: their length is known at once, their samples are made only when first asked for,
// and only once.

#include "platform/engine/audio/audio_clip.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AudioClip, ADeferredClipKnowsItsLengthAndMakesItsSamplesOnceWhenFirstAsked) {
    int made = 0;
    auto clip = engine::AudioClip::deferred("tone", 22050, 22050, 1, [&made] {
        ++made;
        return std::vector<std::int16_t>(22050, 7);
    });
    EXPECT_TRUE(clip->is_deferred());
    EXPECT_FLOAT_EQ(clip->length_seconds, 1.0f);
    EXPECT_EQ(made, 0) << "nothing is made before a driver asks";
    ASSERT_EQ(clip->pcm().size(), 22050u);
    EXPECT_EQ(clip->pcm()[100], 7);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(clip->samples.empty());
}

TEST(AudioClip, AClipFromSamplesPlaysThem) {
    auto clip = engine::AudioClip::from_samples("beep", std::vector<std::int16_t>(4410, 3), 44100, 2);
    EXPECT_FALSE(clip->is_deferred());
    EXPECT_FLOAT_EQ(clip->length_seconds, 0.05f);
    EXPECT_EQ(&clip->pcm(), &clip->samples);
}

}  // namespace
