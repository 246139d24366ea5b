// The picture quality: names, what each level changes, the start the automatic choice makes on a
// software renderer and on a graphics card, and its steps with the frame times it sees.
#include "platform/engine/render/render_quality.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Quality;
using engine::QualityPicker;

TEST(RenderQuality, NamesReadBackAndEachLevelDrawsMoreThanTheOneBelow) {
    for (Quality q : {Quality::Auto, Quality::Low, Quality::Medium, Quality::High})
        EXPECT_EQ(engine::parse_quality(engine::quality_name(q)), q);
    EXPECT_FALSE(engine::parse_quality("ultra"));
    EXPECT_FALSE(engine::parse_quality(""));
    const auto low = engine::settings_for(Quality::Low), medium = engine::settings_for(Quality::Medium),
               high = engine::settings_for(Quality::High);
    EXPECT_LT(low.scale, medium.scale);
    EXPECT_LT(medium.scale, high.scale);
    EXPECT_EQ(high.scale, 1.0f);
    EXPECT_LT(low.shadow_size, medium.shadow_size);
    // Low is what a software renderer on two cores draws: its shadow map is the smallest that still shows
    // the car's shadow.
    EXPECT_EQ(low.shadow_size, 512);
    EXPECT_LT(medium.shadow_size, high.shadow_size);
    EXPECT_EQ(low.samples, 0);
    EXPECT_GT(high.samples, 0);
}

TEST(RenderQuality, SoftwareRenderersAreKnownByName) {
    EXPECT_TRUE(engine::is_software_renderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(engine::is_software_renderer("softpipe"));
    EXPECT_FALSE(engine::is_software_renderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
}

TEST(RenderQuality, TheAutomaticChoiceStartsLowInSoftwareHighOnACardAndWhereItLastSettled) {
    struct Case {
        Quality chosen;
        bool software;
        Quality remembered;
        Quality start;
    };
    const Case cases[] = {
        {Quality::Auto, true, Quality::Auto, Quality::Low},
        {Quality::Auto, false, Quality::Auto, Quality::High},
        {Quality::Auto, false, Quality::Medium, Quality::Medium},
        // A software renderer never starts above medium, whatever an earlier run found.
        {Quality::Auto, true, Quality::High, Quality::Medium},
        {Quality::High, true, Quality::Low, Quality::High},
        {Quality::Low, false, Quality::Auto, Quality::Low},
    };
    for (const Case& c : cases) {
        QualityPicker p(c.chosen, c.software, c.remembered);
        EXPECT_EQ(p.level(), c.start) << engine::quality_name(c.chosen) << " " << c.software;
        EXPECT_EQ(p.automatic(), c.chosen == Quality::Auto);
    }
}

// Feeds `frames` frames of `ms`; returns how many changed the level.
int feed(QualityPicker& p, int frames, double ms) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) changes += p.observe(ms) ? 1 : 0;
    return changes;
}

TEST(RenderQuality, SlowFramesStepDownFastOnesStepUpAndAStepDownIsNeverUndone) {
    QualityPicker p(Quality::Auto, false);
    EXPECT_EQ(feed(p, QualityPicker::kWindowFrames - 1, 40), 0);  // a verdict needs a whole window
    EXPECT_EQ(feed(p, 1, 40), 1);
    EXPECT_EQ(p.level(), Quality::Medium);
    EXPECT_EQ(feed(p, QualityPicker::kWindowFrames * 3, 40), 1);
    EXPECT_EQ(p.level(), Quality::Low);
    // Frames within budget, or far under it, leave a level reached by stepping down.
    EXPECT_EQ(feed(p, QualityPicker::kWindowFrames * 3, 3), 0);
    EXPECT_EQ(p.level(), Quality::Low);

    QualityPicker fast(Quality::Auto, true);
    EXPECT_EQ(feed(fast, QualityPicker::kWindowFrames * 4, 3), 1);
    EXPECT_EQ(fast.level(), Quality::Medium);  // as high as a software renderer goes by itself
    // One frame in twenty over budget is not enough to step down.
    for (int i = 0; i < QualityPicker::kWindowFrames; ++i) fast.observe(i % 20 == 0 ? 40 : 12);
    EXPECT_EQ(fast.level(), Quality::Medium);

    QualityPicker fixed(Quality::High, true);
    EXPECT_EQ(feed(fixed, QualityPicker::kWindowFrames * 3, 100), 0);
    EXPECT_EQ(fixed.level(), Quality::High);
}

}  // namespace
