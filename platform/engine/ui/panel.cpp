// Showing and hiding panels through their object's active flag.
#include "platform/engine/ui/panel.hpp"

#include "platform/engine/core/object.hpp"

namespace engine {

void Panel::show() {
    object().set_active(true);
}
void Panel::hide() {
    object().set_active(false);
}
bool Panel::shown() const {
    return object().active_in_hierarchy();
}
void Panel::set_shown(bool on) {
    object().set_active(on);
}

}  // namespace engine
