#pragma once
// Gives a canvas its keyboard and pad focus (engine/ui/focus_navigator.hpp): the buttons named as
// first choices are found under the canvas by name, shown or not.

#include <initializer_list>
#include <vector>

namespace engine {
class FocusNavigator;
class Object;
}  // namespace engine

namespace content {

// A name that is not under the canvas is an error of the builder that asks for it.
engine::FocusNavigator& add_menu_focus(engine::Object& canvas, std::initializer_list<const char*> preferred,
                                       const std::vector<engine::Object*>& skip = {});

}  // namespace content
