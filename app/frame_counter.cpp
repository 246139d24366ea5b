// The frame counter's plate.
#include "app/frame_counter.hpp"

#include <cstdio>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/text.hpp"

namespace app {

namespace {
// The figure is averaged over half a second, so it can be read.
constexpr float kAverageSeconds = 0.5f;
}  // namespace

// A set plate_ means the counter is showing. Turning it off also clears text_, which makes the
// next turning on count as a fresh start.
void FrameCounter::update(float seconds) {
    const bool wanted = world_.prefs().get_int(game::keys::FRAME_COUNTER) != 0;
    if (!wanted) {
        if (plate_) world_.destroy(*plate_);
        plate_ = nullptr;
        label_ = nullptr;
        text_.clear();
        return;
    }
    // Interface roots draw in the order they were made: a scene built since would cover the plate.
    if (plate_ && !on_top()) {
        // text_ is kept here, so put_up() shows the last figure again at once and the running
        // average goes on undisturbed.
        world_.destroy(*plate_);
        plate_ = nullptr;
    }
    if (!plate_) put_up();
    window_ += seconds;
    ++frames_;
    // Just after the counter is turned on text_ is empty, so a first figure goes up without
    // waiting.
    if (window_ < kAverageSeconds && !text_.empty()) return;
    char line[64];
    // 30 frames over 0.5 s give 60 fps. The milliseconds are those of the latest frame alone, not
    // an average.
    const double fps = window_ > 0 ? static_cast<double>(frames_) / static_cast<double>(window_) : 0.0;
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms", fps, seconds * 1000.0);
    text_ = line;
    label_->set_text(text_);
    window_ = 0;
    frames_ = 0;
}

void FrameCounter::put_up() {
    engine::Object& plate = world_.create_object("FrameCounter");
    plate.keep_across_scene_loads();
    auto& panel = plate.add_component<engine::Panel>();
    engine::UiRect rect;
    rect.anchor_min = {1, 1};
    rect.anchor_max = {1, 1};
    rect.pivot = {1, 1};
    rect.anchored_position = {-8, -8};
    rect.size_delta = {190, 30};
    panel.set_rect(rect);
    panel.set_color({0.05f, 0.05f, 0.08f, 0.75f});
    panel.set_receives_touches(false);
    engine::Object& label = world_.create_object("FrameCounterText", &plate);
    auto& text = label.add_component<engine::Text>(text_.empty() ? "- fps" : text_, 18.0f);
    text.set_rect(engine::UiRect::stretch());
    text.set_color({0.55f, 1.0f, 0.55f, 1});
    text.set_receives_touches(false);
    plate_ = &plate;
    label_ = &text;
}

// Finds the last object in the world's list that is not being destroyed. The label counts as well
// as the plate, since put_up() makes it after the plate; without that test the plate would be
// rebuilt every frame.
bool FrameCounter::on_top() const {
    const engine::Object* last = nullptr;
    for (const engine::Object* o : world_.objects())
        if (!o->destroying()) last = o;
    return last == plate_ || (last && last->parent() == plate_);
}

}  // namespace app
