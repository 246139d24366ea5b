// Deferred clips: their length is known at once, their samples are made only when first asked for,
// and only once.

#include "platform/engine/audio/audio_clip.hpp"

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(AudioClip, ADeferredClipKnowsItsLengthAndMakesItsSamplesOnceWhenFirstAsked) {
    // As in a run without a sound device.
    engine::AudioClip::make_early(false);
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

TEST(AudioClip, WithASoundDeviceDeferredClipsAreMadeInTheBackgroundBeforeTheyPlay) {
    engine::AudioClip::make_early(false);
    std::atomic<int> made{0};
    auto make = [&made] {
        ++made;
        return std::vector<std::int16_t>(100, 1);
    };
    auto before = engine::AudioClip::deferred("before", 100, 22050, 1, make);
    engine::AudioClip::make_early(true);
    auto after = engine::AudioClip::deferred("after", 100, 22050, 1, make);
    // Whether the background has made them yet or not, each is made once.
    EXPECT_EQ(before->pcm().size(), 100u);
    EXPECT_EQ(after->pcm().size(), 100u);
    EXPECT_EQ(after->pcm().size(), 100u);
    EXPECT_EQ(made.load(), 2);
    engine::AudioClip::make_early(false);
}

TEST(AudioClip, AClipFromSamplesPlaysThem) {
    auto clip = engine::AudioClip::from_samples("beep", std::vector<std::int16_t>(4410, 3), 44100, 2);
    EXPECT_FALSE(clip->is_deferred());
    EXPECT_FLOAT_EQ(clip->length_seconds, 0.05f);
    EXPECT_EQ(&clip->pcm(), &clip->samples);
}

}  // namespace
