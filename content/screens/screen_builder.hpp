#pragma once
// Builds a screen file's nodes on a canvas, bound to the screen's controller by name: the one widget
// kit of every screen. The controller declares its bindings (handlers, fields and pictures, each by
// name); the reader refuses a file that names anything else, so a typo is an error when the screen
// is read, never a button that does nothing.
//
// What each kind makes, on an object named after the node:
//   panel      a Panel, filled with `color` when given
//   safe_area  the part of its parent above the banner's strip (content/scenes/banner_clearance.hpp)
//   label      a Text, white unless `color` says otherwise; it never takes touches
//   button     a Button with its `picture` as the child "Face", its `caption` as the child "Caption"
//              (bold), the squash of a press, and its handler on click
//   picture    an Image (a framed picture, tinted by `color`); icon, a RawImage
//   slider     a Slider from 0 to 1 that calls its handler as it moves
// The motion effects, by name: "pulse" (a slow swell, Scalling), "spin" (Rotate_Image), "glow" (a
// light that opens and closes, Image_Open_Close), "beat" (a quick beat, Scale_Animation).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/screens/screen_file.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/text.hpp"

namespace engine {
class World;
}

namespace content {

// The copy numbers of a node made by `repeat`, outermost first, each from 1; empty for a single node.
using ScreenIndex = std::vector<int>;

// The kinds of node whose object carries a W.
template <class W>
std::set<ScreenNodeKind> kinds_holding() {
    using K = ScreenNodeKind;
    if constexpr (std::is_same_v<W, engine::Text>) return {K::Label};
    else if constexpr (std::is_same_v<W, engine::Button>) return {K::Button};
    else if constexpr (std::is_same_v<W, engine::Image>) return {K::Picture};
    else if constexpr (std::is_same_v<W, engine::RawImage>) return {K::Icon};
    else if constexpr (std::is_same_v<W, engine::Slider>) return {K::Slider};
    else if constexpr (std::is_same_v<W, engine::Panel>) return {K::Panel, K::SafeArea};
    else return {K::Panel, K::SafeArea, K::Label, K::Button, K::Picture, K::Icon, K::Slider};
}

class ScreenBindings {
public:
    using Handler = std::function<void(const ScreenIndex&)>;
    using Setter = std::function<void(engine::Object&, const ScreenIndex&)>;

    void handler(const std::string& name, std::function<void()> f) {
        handlers_[name] = [f = std::move(f)](const ScreenIndex&) { f(); };
    }
    // A handler told which copy was pressed.
    void handler_at(const std::string& name, Handler f) { handlers_[name] = std::move(f); }
    // A field the node fills in: `ref` is set to the node's W (the node's object when W is Object).
    template <class W>
    void field(const std::string& name, engine::Ref<W>& ref) {
        setter(name, kinds_holding<W>(), [&ref](engine::Object& o, const ScreenIndex&) { ref = find<W>(o); });
    }
    // A list each copy of the node is added to, in the order they are made.
    template <class W>
    void list(const std::string& name, std::vector<engine::Ref<W>>& refs) {
        setter(name, kinds_holding<W>(), [&refs](engine::Object& o, const ScreenIndex&) { refs.emplace_back(find<W>(o)); });
    }
    void setter(const std::string& name, std::set<ScreenNodeKind> kinds, Setter f) {
        fields_[name] = {std::move(kinds), std::move(f)};
    }
    void picture(const std::string& name, engine::TexturePtr p) { pictures_[name] = std::move(p); }
    // An object made elsewhere that nodes may be placed on, by this name.
    void place(const std::string& name, engine::Object& o) { places_[name] = &o; }

    // Every name above, and the builder's effects: what a file may name.
    ScreenVocabulary vocabulary() const;

    const Handler* find_handler(const std::string& name) const;
    const Setter* find_setter(const std::string& name) const;
    engine::TexturePtr find_picture(const std::string& name) const;
    engine::Object* find_place(const std::string& name) const;

private:
    template <class W>
    static W* find(engine::Object& o) {
        if constexpr (std::is_same_v<W, engine::Object>) return &o;
        else return o.get_component<W>();
    }
    struct Field {
        std::set<ScreenNodeKind> kinds;
        Setter set;
    };
    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::string, Field, std::less<>> fields_;
    std::map<std::string, engine::TexturePtr, std::less<>> pictures_;
    std::map<std::string, engine::Ref<engine::Object>, std::less<>> places_;
};

// A button's "Caption" text, or null.
engine::Text* button_caption(engine::Object& button);

// The effect names the builder knows.
std::vector<std::string> screen_effect_names();

// Builds every node of `file` on `canvas` (or the place it names), in file order, and fills in the
// controller's fields. A place that is gone by then is a ScreenError naming the file and the line.
void build_screen(engine::World& world, engine::Object& canvas, const ScreenFile& file, const ScreenBindings& bind);

// Reads the palette and every shipped screen file in `folder` as the builder would, taking any handler,
// field, picture and place name (those are checked when each screen is built); a fault is a ScreenError.
void check_screen_files(const std::filesystem::path& folder);
// Checks `text` as a new version of file `id` ("palette" or one of kScreenFiles) beside the others in
// `folder` (or the versions the watch keeps), as check_screen_files does; a fault is a ScreenError.
void check_screen_text(const std::filesystem::path& folder, std::string_view id, std::string_view text);

// Reads the shipped file `id` (and the palette) from screen_folder() and builds it; a fault in the file
// is a ScreenError naming it.
void build_screen_file(engine::World& world, engine::Object& canvas, std::string_view id, const ScreenBindings& bind);

}  // namespace content
