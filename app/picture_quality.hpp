#pragma once
// The picture quality a window draws the game at, one piece for the desktop's window and the browser's page:
// the player's choice in the settings (or the run's flag), the picker's steps on the frame times, and the
// scene's share of the window following the frame times within what the quality allows.

#include <optional>
#include <string>

#include "platform/drivers/gl/gl_renderer.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/render_quality.hpp"

namespace app {

// What one shown frame tells the quality.
struct ShownFrame {
    double ms = 0;                 // the frame's real time, its drawing and showing included
    bool scene = false;            // it drew a 3D scene (menus draw none, and say nothing of the scene's cost)
    bool full_resolution = false;  // its scene is drawn at the window's full size whatever the scale (the garage)
    int rows = 720;                // the window's height in pixels
};

class PictureQuality {
public:
    // `flag`: a quality asked for the whole run, which the settings' choice does not change. Without
    // `follows_frame_time` the scene keeps the quality's own scale (a screenshot or a scripted run, whose
    // pictures must not depend on the machine's speed).
    PictureQuality(engine::PreferenceStore& prefs, std::optional<engine::Quality> flag, bool software,
                   bool follows_frame_time);

    engine::Quality level() const { return picker_.level(); }
    // What the renderer is to draw at now.
    const drivers::gl::RenderQuality& render_quality() const { return render_; }
    // The last line said about the level ("Quality low (picked for a software renderer): scene at 50 % ...").
    const std::string& quality_line() const { return quality_line_; }
    // How many times the level was set (its first choice included): a page shows the line when this moves.
    int levels_set() const { return levels_set_; }

    // After each shown frame; true when render_quality() changed. Every change is written in the game's log.
    bool after_frame(const ShownFrame& frame);

private:
    void set_level(const std::string& why);
    // The scene's scale: it starts again at the quality's scale when the level or the window's height
    // changes. A screen drawn at full resolution neither uses nor moves it, nor does a multisampled scene
    // (always at full scale).
    bool follow_frame_time(const ShownFrame& frame);

    engine::PreferenceStore& prefs_;
    const bool flagged_;
    const bool software_;
    const bool follows_frame_time_;
    engine::Quality player_choice_;
    engine::QualityPicker picker_;
    drivers::gl::RenderQuality render_;
    std::string quality_line_;
    int levels_set_ = 0;
    engine::SceneScaler scaler_;
    int scaled_rows_ = 0;  // 0: the scaler starts again at the next frame
};

}  // namespace app
