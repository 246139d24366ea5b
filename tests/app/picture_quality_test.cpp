// The picture quality a window or a page draws at: its first level, the player's choice in the settings, and
// the scene's share of the window following the frame times.
#include "app/picture_quality.hpp"

#include <gtest/gtest.h>

#include "game/saved_state/pref_keys.hpp"

namespace {

using app::PictureQuality;
using app::ShownFrame;
using engine::Quality;
using engine::SceneScaler;

ShownFrame scene_frame(double ms, int rows = 1080) {
    ShownFrame f;
    f.ms = ms;
    f.scene = true;
    f.rows = rows;
    return f;
}

// Frames of `ms` for `seconds` of real time; whether any changed the quality.
bool run_frames(PictureQuality& q, const ShownFrame& frame, double seconds) {
    bool changed = false;
    for (double t = 0; t < seconds * 1000; t += frame.ms) changed = q.after_frame(frame) || changed;
    return changed;
}

class PictureQualityTest : public ::testing::Test {
protected:
    engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
};

TEST_F(PictureQualityTest, ASoftwareRendererStartsLowAndSaysWhy) {
    PictureQuality q(prefs, std::nullopt, true, true);
    EXPECT_EQ(q.level(), Quality::Low);
    const engine::QualitySettings low = engine::settings_for(Quality::Low);
    EXPECT_FLOAT_EQ(q.render_quality().scale, low.scale);
    EXPECT_EQ(q.render_quality().shadow_size, low.shadow_size);
    EXPECT_EQ(q.render_quality().surface_detail, low.surface_detail);
    EXPECT_NE(q.quality_line().find("Quality low (picked for a software renderer): scene at 50 % of the window"),
              std::string::npos)
        << q.quality_line();
    EXPECT_EQ(q.levels_set(), 1);
}

// Slow frames of a scene shrink it (never under the fewest rows), at every frame time that is over the budget;
// frames that say nothing of the scene's cost leave it at the quality's scale.
TEST_F(PictureQualityTest, SlowSceneFramesShrinkTheSceneAndOnlyThey) {
    prefs.set_int(game::keys::RENDER_QUALITY, static_cast<int>(Quality::Medium));
    const float medium = engine::settings_for(Quality::Medium).scale;
    for (double ms : {25.0, 33.3, 50.0}) {
        SCOPED_TRACE(ms);
        PictureQuality scene(prefs, std::nullopt, true, true);
        scene.after_frame(scene_frame(ms));
        EXPECT_TRUE(run_frames(scene, scene_frame(ms), 4));
        EXPECT_LT(scene.render_quality().scale, medium);
        EXPECT_GE(scene.render_quality().scale, SceneScaler::kFewestRows / 1080.0f - 1e-4f);
        EXPECT_EQ(scene.level(), Quality::Medium);

        ShownFrame garage = scene_frame(ms);
        garage.full_resolution = true;
        ShownFrame menu = scene_frame(ms);
        menu.scene = false;
        for (const ShownFrame& frame : {garage, menu}) {
            PictureQuality kept(prefs, std::nullopt, true, true);
            run_frames(kept, frame, 4);
            EXPECT_FLOAT_EQ(kept.render_quality().scale, medium);
        }
        // A screenshot's run keeps the quality's scale whatever its frames cost.
        PictureQuality still(prefs, std::nullopt, true, false);
        run_frames(still, scene_frame(ms), 4);
        EXPECT_FLOAT_EQ(still.render_quality().scale, medium);
    }
}

TEST_F(PictureQualityTest, AShrunkSceneStartsAgainAtTheQualitysScaleWhenTheWindowsHeightChanges) {
    prefs.set_int(game::keys::RENDER_QUALITY, static_cast<int>(Quality::Medium));
    PictureQuality q(prefs, std::nullopt, true, true);
    run_frames(q, scene_frame(40), 3);
    ASSERT_LT(q.render_quality().scale, 0.75f);
    EXPECT_TRUE(q.after_frame(scene_frame(40, 1440)));
    EXPECT_FLOAT_EQ(q.render_quality().scale, 0.75f);
}

// A choice made in the settings applies from the next frame and puts the scene back at its scale; a quality
// asked for the run holds whatever the settings say.
TEST_F(PictureQualityTest, TheSettingsChoiceAppliesAtOnceUnlessTheRunAskedForOne) {
    prefs.set_int(game::keys::RENDER_QUALITY, static_cast<int>(Quality::Medium));
    PictureQuality followed(prefs, std::nullopt, true, true);
    PictureQuality flagged(prefs, Quality::Low, true, true);
    run_frames(followed, scene_frame(40), 3);
    run_frames(flagged, scene_frame(16), 3);
    ASSERT_LT(followed.render_quality().scale, 0.75f);
    prefs.set_int(game::keys::RENDER_QUALITY, static_cast<int>(Quality::High));
    EXPECT_TRUE(followed.after_frame(scene_frame(16)));
    EXPECT_EQ(followed.level(), Quality::High);
    EXPECT_FLOAT_EQ(followed.render_quality().scale, 1.0f);
    EXPECT_EQ(followed.render_quality().samples, engine::settings_for(Quality::High).samples);
    EXPECT_NE(followed.quality_line().find("Quality high (chosen in the settings)"), std::string::npos)
        << followed.quality_line();
    EXPECT_EQ(followed.levels_set(), 2);
    // Multisampled, the scene stays whole however slow its frames.
    run_frames(followed, scene_frame(40), 3);
    EXPECT_FLOAT_EQ(followed.render_quality().scale, 1.0f);

    EXPECT_FALSE(flagged.after_frame(scene_frame(16)));
    EXPECT_EQ(flagged.level(), Quality::Low);
    EXPECT_EQ(flagged.levels_set(), 1);
}

// An automatic choice that had to step down is remembered for the next run.
TEST_F(PictureQualityTest, AnAutomaticStepDownIsStoredForTheNextRun) {
    PictureQuality q(prefs, std::nullopt, false, true);
    ASSERT_EQ(q.level(), Quality::High);
    run_frames(q, scene_frame(60), 8);
    EXPECT_NE(q.level(), Quality::High);
    EXPECT_EQ(engine::quality_from_number(prefs.get_int(game::keys::RENDER_QUALITY_AUTO)), q.level());
    EXPECT_NE(q.quality_line().find("(frame times)"), std::string::npos) << q.quality_line();
    PictureQuality next(prefs, std::nullopt, false, true);
    EXPECT_EQ(next.level(), q.level());
}

}  // namespace
