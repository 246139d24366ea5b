// Finding a canvas's first-choice and back buttons for its focus.
#include "content/menu/menu_focus.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/core/object.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/focus_navigator.hpp"

namespace content {

namespace {

// Searches depth first, each child before its own children, so the first match in that order wins
// when a name occurs twice.
engine::Button* find_button(engine::Object& under, std::string_view name) {
    for (engine::Object* child : under.children()) {
        // An object with the right name but no Button does not end the search; its children are
        // still looked through.
        if (child->name() == name)
            if (auto* b = child->get_component<engine::Button>()) return b;
        if (engine::Button* b = find_button(*child, name)) return b;
    }
    return nullptr;
}

engine::Button& named(engine::Object& canvas, const char* name) {
    engine::Button* b = find_button(canvas, name);
    if (!b) throw std::logic_error(std::string("no button \"") + name + "\" for the focus on " + canvas.name());
    return *b;
}

}  // namespace

engine::FocusNavigator& add_menu_focus(engine::Object& canvas, std::initializer_list<const char*> preferred,
                                       const std::vector<engine::Object*>& skip) {
    auto& nav = canvas.add_component<engine::FocusNavigator>();
    // The caller's order is kept. Names are resolved once, here, so a button created later is not
    // picked up.
    for (const char* n : preferred) nav.preferred.emplace_back(&named(canvas, n));
    for (engine::Object* o : skip) nav.skip.emplace_back(o);
    return nav;
}

}  // namespace content
