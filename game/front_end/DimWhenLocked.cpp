// Fading a locked button's pictures and caption.
#include "game/front_end/DimWhenLocked.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

namespace {

// Each widget's colour as built, to fade from and come back to.
template <class Widget>
void remember(engine::Object& o, std::vector<std::pair<engine::Ref<Widget>, engine::Color>>& out) {
    // The list also holds widgets on nested objects, so one component on the button covers a face,
    // icon and caption placed below it.
    std::vector<Widget*> found;
    o.get_components_in_children(found);
    for (Widget* w : found) out.push_back({w, w->color()});
}

}  // namespace

// The colours are read once, here, so a widget added later is not faded and a colour changed later
// is overwritten by the next update.
void DimWhenLocked::start() {
    button_ = object().get_component<engine::Button>();
    remember(object(), faces_);
    remember(object(), icons_);
    remember(object(), captions_);
}

engine::Color DimWhenLocked::dimmed(engine::Color c, bool locked) const {
    if (!locked) return c;
    // With the defaults an opaque white comes out as white at alpha 0.35.
    return {c.r * brightness, c.g * brightness, c.b * brightness, c.a * opacity};
}

void DimWhenLocked::update() {
    if (!button_) return;
    const bool locked = !button_->interactable();
    // Each frame starts from the remembered colour, not the one on screen; otherwise the fade
    // would multiply itself frame after frame and unlocking could not restore it.
    for (auto& [face, color] : faces_)
        if (face) face->set_color(dimmed(color, locked));
    for (auto& [icon, color] : icons_)
        if (icon) icon->set_color(dimmed(color, locked));
    for (auto& [caption, color] : captions_)
        if (caption) caption->set_color(dimmed(color, locked));
}

}  // namespace game
