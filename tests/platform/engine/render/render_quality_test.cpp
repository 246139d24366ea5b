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
    // The ground's broad patches cost a picture read per pixel of ground: low goes without them.
    EXPECT_FALSE(low.surface_detail);
    EXPECT_TRUE(medium.surface_detail);
    EXPECT_TRUE(high.surface_detail);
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

// The scene's scale that follows the frame times. A frame is modelled as a fixed part and a part that
// follows the scene's pixels (the square of the scale), the way a software renderer's frames go.
using engine::SceneScaler;

struct Renderer {
    double fixed_ms;
    double pixels_ms;  // at scale 1
    double frame_ms(float scale) const { return fixed_ms + pixels_ms * scale * scale; }
};

struct ScalerCase {
    const char* name;
    int rows;
    float largest;  // the quality's scale
    Renderer renderer;
};

// Frames as fast as the renderer draws them, for `seconds` of real time; the real milliseconds at each change.
std::vector<double> run(SceneScaler& s, const Renderer& r, double seconds, double start_ms = 0) {
    std::vector<double> changes;
    for (double t = start_ms; t < start_ms + seconds * 1000;) {
        const double ms = r.frame_ms(s.scale());
        t += ms;
        if (s.observe(ms)) changes.push_back(t);
    }
    return changes;
}

TEST(SceneScale, SettlesWhereTheBudgetHoldsWithinItsBoundsAndThenStaysAtEveryFrameRate) {
    const ScalerCase cases[] = {
        // Far under budget at the quality's scale: it never goes above it.
        {"fast 720p", 720, 1.0f, {2, 8}},
        // A software renderer at 1080 rows, low quality (p50 ~45 ms at half scale): down to the fewest rows.
        {"1080p low, slow", 1080, 0.5f, {6, 160}},
        // One that can hold the budget somewhere between the bounds.
        {"1080p low, middling", 1080, 0.5f, {4, 70}},
        {"720p medium", 720, 0.75f, {3, 30}},
        {"1440p high", 1440, 1.0f, {2, 40}},
        // Frames slow whatever the scale (a fixed part over budget): the smallest scale, and no pumping.
        {"slow whatever the scale", 1080, 1.0f, {30, 20}},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneScaler s(c.largest, c.rows);
        EXPECT_FLOAT_EQ(s.scale(), c.largest);
        EXPECT_FLOAT_EQ(s.largest(), c.largest);
        EXPECT_GE(s.smallest() * static_cast<float>(c.rows), SceneScaler::kFewestRows - 0.5f);
        const std::vector<double> changes = run(s, c.renderer, 30);
        // At most one change a second of real time.
        for (std::size_t i = 1; i < changes.size(); ++i)
            EXPECT_GE(changes[i] - changes[i - 1], SceneScaler::kJudgedMs);
        EXPECT_GE(s.scale(), s.smallest());
        EXPECT_LE(s.scale(), s.largest());
        const double settled = c.renderer.frame_ms(s.scale());
        // Within the band, or against a bound with the budget on the bound's side.
        if (s.scale() > s.smallest()) {
            EXPECT_LE(settled, SceneScaler::kBudgetMs * SceneScaler::kSlowerThan);
        }
        if (s.scale() < s.largest()) {
            EXPECT_GE(settled, SceneScaler::kBudgetMs * SceneScaler::kFasterThan);
        }
        // Settled: a minute more of the same frames changes nothing.
        EXPECT_TRUE(run(s, c.renderer, 60).empty()) << "scale " << s.scale();
    }
}

TEST(SceneScale, FramesWithinTheBandOrOneHitchLeaveTheScaleAndItComesBackUpWhenFramesGetFaster) {
    SceneScaler s(1.0f, 1080);
    // Frame times anywhere between "well under" and "somewhat over" the budget hold the scale.
    for (double ms : {SceneScaler::kBudgetMs * (SceneScaler::kFasterThan + 0.01), SceneScaler::kBudgetMs,
                      SceneScaler::kBudgetMs * (SceneScaler::kSlowerThan - 0.01)}) {
        for (int i = 0; i < 600; ++i) ASSERT_FALSE(s.observe(ms)) << ms;
    }
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    // One long frame among a second of good ones is a hitch, not a slow renderer.
    EXPECT_FALSE(s.observe(400));
    for (int i = 0; i < 60; ++i) EXPECT_FALSE(s.observe(14));
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    // Nor is one frame longer than a whole second (a save, a level built) a verdict on its own.
    s.reset(1.0f, 1080);
    EXPECT_FALSE(s.observe(1500));
    for (int i = 0; i < 60; ++i) EXPECT_FALSE(s.observe(14));
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    // Slow frames: smaller, once a second has been judged, not before.
    s.reset(1.0f, 1080);
    int frames = 0;
    while (!s.observe(40)) ++frames;
    EXPECT_EQ(frames + 1, static_cast<int>(SceneScaler::kJudgedMs / 40));
    const float down = s.scale();
    EXPECT_LT(down, 1.0f);
    // The renderer gets faster (the crowd left the view): the scale climbs back in steps, a second apart.
    const std::vector<double> ups = run(s, {1, 5}, 20);
    ASSERT_FALSE(ups.empty());
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    EXPECT_GE(ups.size(), static_cast<std::size_t>((1.0f - down) / SceneScaler::kLargestUp));
    // reset() takes a new quality's scale and a new window at once.
    s.reset(0.5f, 720);
    EXPECT_FLOAT_EQ(s.scale(), 0.5f);
    EXPECT_FLOAT_EQ(s.smallest(), 0.5f);  // low at 720 rows already draws the fewest rows
    EXPECT_TRUE(run(s, {30, 100}, 10).empty());
    // A window so tall that the fewest rows are under a quarter of it still draws a quarter.
    s.reset(1.0f, 2160);
    EXPECT_FLOAT_EQ(s.smallest(), 0.25f);
}

}  // namespace
