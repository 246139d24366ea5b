// The picture quality shared by the window and the page: level, settings' choice and the scene's scale.
#include "app/picture_quality.hpp"

#include <cstdio>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/log.hpp"

namespace app {

namespace {

using engine::Quality;

// Keeps the scale and detail a scene is drawn at in step with the player's setting and the
// measured frame times. The constructor picks a first level; after_frame then looks for a changed
// setting, lets the picker judge the frame, and last lets the scaler adjust the scene's share of
// the window. Each change of level goes through set_level, which rebuilds render_ and makes the
// scaler start again.
Quality saved_quality(const engine::PreferenceStore& prefs, std::string_view key) {
    return engine::quality_from_number(prefs.get_int(key));
}

}  // namespace

// player_choice_ is declared before picker_ in the class and so is set first; the picker reads it
// when there is no flag.
PictureQuality::PictureQuality(engine::PreferenceStore& prefs, std::optional<Quality> flag, bool software,
                               bool follows_frame_time)
    : prefs_(prefs),
      flagged_(flag.has_value()),
      software_(software),
      follows_frame_time_(follows_frame_time),
      player_choice_(saved_quality(prefs, game::keys::RENDER_QUALITY)),
      picker_(flag ? *flag : player_choice_, software, saved_quality(prefs, game::keys::RENDER_QUALITY_AUTO)) {
    set_level(picker_.automatic() ? (software ? "picked for a software renderer" : "picked for a graphics card")
                                  : "chosen");
}

void PictureQuality::set_level(const std::string& why) {
    const engine::QualitySettings q = engine::settings_for(picker_.level());
    render_ = {q.scale, q.shadow_size, q.samples, q.surface_detail};
    // No window has 0 rows, so the next frame sees a changed height and resets the scaler to the
    // new level's scale.
    scaled_rows_ = 0;
    ++levels_set_;
    char line[200];
    std::snprintf(line, sizeof line, "Quality %s (%s): scene at %d %% of the window, shadow map %d, %s",
                  std::string(engine::quality_name(picker_.level())).c_str(), why.c_str(),
                  static_cast<int>(q.scale * 100 + 0.5f), q.shadow_size,
                  q.samples ? (std::to_string(q.samples) + "x multisampling").c_str() : "no multisampling");
    quality_line_ = line;
    engine::debug_log().line(quality_line_);
}

bool PictureQuality::after_frame(const ShownFrame& frame) {
    bool changed = false;
    // A choice made in the settings applies from the next frame (a flag holds for the run).
    if (!flagged_) {
        const Quality asked = saved_quality(prefs_, game::keys::RENDER_QUALITY);
        if (asked != player_choice_) {
            player_choice_ = asked;
            picker_ = engine::QualityPicker(asked, software_, saved_quality(prefs_, game::keys::RENDER_QUALITY_AUTO));
            set_level("chosen in the settings");
            changed = true;
        }
    }
    // Menus draw no scene, so only frames with one tell whether the scene's quality fits the budget.
    if (frame.scene && picker_.observe(frame.ms)) {
        set_level("frame times");
        // Stored so that a later picker, here or in the next run, is given this level to start
        // from.
        prefs_.set_int(game::keys::RENDER_QUALITY_AUTO, static_cast<int>(picker_.level()));
        changed = true;
    }
    // follow_frame_time must stand on the left: after "changed ||" it would be skipped on the very
    // frame that changed the level, leaving the scaler unreset.
    return follow_frame_time(frame) || changed;
}

bool PictureQuality::follow_frame_time(const ShownFrame& frame) {
    const engine::QualitySettings q = engine::settings_for(picker_.level());
    bool changed = false;
    // The reset comes before the early returns, so menus and multisampled scenes also get the
    // right scale after a resize.
    if (frame.rows != scaled_rows_) {
        scaled_rows_ = frame.rows;
        scaler_.reset(q.scale, frame.rows);
        changed = render_.scale != scaler_.scale();
        render_.scale = scaler_.scale();
    }
    if (!follows_frame_time_ || q.samples > 0 || !frame.scene || frame.full_resolution) return changed;
    if (!scaler_.observe(frame.ms)) return changed;
    render_.scale = scaler_.scale();
    char line[80];
    std::snprintf(line, sizeof line, "Scene at %d %% of the window (frame times)",
                  static_cast<int>(scaler_.scale() * 100 + 0.5f));
    engine::debug_log().line(line);
    return true;
}

}  // namespace app
