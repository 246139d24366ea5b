// The notice strip for a saved game that cannot be stored.
#include "app/save_notice.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/text.hpp"

namespace app {

// Puts up a strip with the reason progress cannot be stored, and takes it down when its time has
// run out. update, called with the seconds passed, raises it on the first problem, the store's own
// before outside_, and shown_ keeps a lasting problem from raising it again. While the strip is
// up, update also rebuilds it whenever something newer would cover it.
void SaveNotice::update(float seconds) {
    if (!shown_) {
        const std::string& problem = world_.prefs().problem().empty() ? outside_ : world_.prefs().problem();
        if (!problem.empty()) {
            shown_ = true;
            show(kPrefix + problem);
            return;
        }
    }
    if (!strip_) return;
    left_ -= seconds;
    if (left_ <= 0) {
        world_.destroy(*strip_);
        strip_ = nullptr;
        return;
    }
    // Interface roots draw in the order they were made: a scene built since would cover the strip.
    if (!on_top()) {
        // Calls put_up and not show, so the remaining time in left_ carries on and a scene change
        // does not prolong the notice.
        world_.destroy(*strip_);
        put_up();
    }
}

void SaveNotice::show(std::string text) {
    text_ = std::move(text);
    left_ = kSeconds;
    if (strip_) world_.destroy(*strip_);
    put_up();
}

void SaveNotice::put_up() {
    engine::Object& strip = world_.create_object("SaveNotice");
    strip.keep_across_scene_loads();
    auto& panel = strip.add_component<engine::Panel>();
    engine::UiRect rect;
    rect.anchor_min = {0.05f, 1};
    rect.anchor_max = {0.95f, 1};
    rect.pivot = {0.5f, 1};
    rect.anchored_position = {0, -2};
    rect.size_delta = {0, 26};
    panel.set_rect(rect);
    panel.set_color({0.08f, 0.08f, 0.1f, 0.82f});
    panel.set_receives_touches(false);

    engine::Object& label = world_.create_object("SaveNoticeText", &strip);
    auto& text = label.add_component<engine::Text>(text_, 17.0f);
    text.set_rect(engine::UiRect::stretch());
    text.set_color({1.0f, 0.82f, 0.45f, 1});
    text.set_receives_touches(false);
    strip_ = &strip;
}

bool SaveNotice::on_top() const {
    const engine::Object* last = nullptr;
    // Objects being destroyed are passed over. The newest live one is normally the label, made
    // after the strip, hence the parent test.
    for (const engine::Object* o : world_.objects())
        if (!o->destroying()) last = o;
    return last == strip_ || (last && last->parent() == strip_);
}

}  // namespace app
