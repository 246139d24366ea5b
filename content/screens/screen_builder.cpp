// Making a screen file's widgets, in the menu's look, and binding them to their controller.
#include "content/screens/screen_builder.hpp"

#include <utility>

#include "content/scenes/banner_clearance.hpp"
#include "game/front_end/Button_Press_Scale.hpp"
#include "game/front_end/Image_Open_Close.hpp"
#include "game/front_end/Rotate_Image.hpp"
#include "game/front_end/Scale_Animation.hpp"
#include "game/front_end/Scalling.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace content {

namespace {

using engine::Object;
using engine::Vec2;

// Turns a screen file into live widgets. build_screen_file reads the palette and the screen
// against the names its caller has bound, and build_screen hands each root node to a Builder,
// which makes the node, passes it to its bound field setter and goes on to its children. The
// controller's fields are therefore filled while the tree is being made, so the bindings have to
// be complete before the build starts. The check functions go through the same reading with any
// names allowed and make no widgets.
constexpr engine::Color kCaptionWhite{1, 1, 1, 1};

struct Effect {
    const char* name;
    void (*add)(Object&);
};
// One table serves both the names offered to the reader and the lookup in make(), so a new effect
// needs only a row here.
constexpr Effect kEffects[] = {
    {"pulse", [](Object& o) { o.add_component<game::Scalling>(); }},
    {"spin", [](Object& o) { o.add_component<game::Rotate_Image>(); }},
    {"glow", [](Object& o) { o.add_component<game::Image_Open_Close>(); }},
    {"beat", [](Object& o) { o.add_component<game::Scale_Animation>(); }},
};

// "{n}" becomes the copy's number.
std::string numbered(std::string text, const ScreenIndex& index) {
    // Outside any repeated node the index is empty and "{n}" stays in the text. Inside nested
    // repeats the innermost number counts: {2, 3} gives 3.
    if (index.empty()) return text;
    const std::string n = std::to_string(index.back());
    // The search goes on after the number just put in: in "Car {n}" copy 12 is written at 4 and
    // the next search starts at 6.
    for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + n.size()))
        text.replace(at, 3, n);
    return text;
}

// The rectangle of copy `copy` (from 0) in one arrangement.
engine::UiRect copy_rect(const ScreenPlace& place, int copy) {
    engine::UiRect r = place.rect;
    // Copies fill a row before the next one starts: with 3 columns, copy 4 lands in column 1 of
    // row 1. columns must be at least 1, as it divides here.
    const int col = copy % place.columns, row = copy / place.columns;
    r.anchored_position = r.anchored_position + Vec2{place.step.x * static_cast<float>(col),
                                                     place.step.y * static_cast<float>(row)};
    return r;
}

// Keeps references to the world, file and bindings, so it must not outlive them; build_screen uses
// it as a local.
class Builder {
public:
    Builder(engine::World& w, const ScreenFile& f, const ScreenBindings& b) : w_(w), f_(f), b_(b) {}

    // Each copy gets its own full set of children. Only a repeated node adds a number to the
    // index: 3 copies under {2} become {2, 1}, {2, 2} and {2, 3}, while a single node passes {2}
    // on unchanged. A repeat of 0 makes nothing.
    void node(int index, Object& parent, const ScreenIndex& outer) {
        const ScreenNode& n = f_.nodes[static_cast<std::size_t>(index)];
        for (int copy = 0; copy < n.repeat; ++copy) {
            ScreenIndex at = outer;
            if (n.repeat > 1) at.push_back(copy + 1);
            Object& o = make(n, parent, at, copy);
            for (int child : n.children) node(child, o, at);
            // An inactive node still gets its children and bindings first, so its controller holds
            // the widgets and can show them later.
            if (!n.active) o.set_active(false);
        }
    }

private:
    template <class W>
    W& widget(const ScreenNode& n, Object& parent, const ScreenIndex& at, int copy) {
        W& w = engine::layout::widget<W>(w_, numbered(n.name, at), &parent, copy_rect(n.place, copy));
        // The portrait place has its own columns and step, so the same copy can sit elsewhere:
        // copy 4 is in column 1 of 3, but in column 0 of 2.
        if (n.portrait) w.set_portrait(copy_rect(*n.portrait, copy), n.portrait->scale);
        // When the file says nothing about touches, the widget keeps its own default; pictures and
        // icons are then turned off in make().
        if (n.touches) w.set_receives_touches(*n.touches);
        return w;
    }

    engine::Text& text(Object& parent, const std::string& name, const engine::UiRect& rect, const std::string& caption,
                       float font, engine::Color colour, bool bold) {
        auto& t = engine::layout::widget<engine::Text>(w_, name, &parent, rect, caption, font);
        t.set_color(colour);
        t.set_bold(bold);
        t.set_receives_touches(false);
        return t;
    }

    engine::TexturePtr picture(const ScreenNode& n) const { return n.picture.empty() ? nullptr : b_.find_picture(n.picture); }

    Object& make(const ScreenNode& n, Object& parent, const ScreenIndex& at, int copy) {
        // Each case has to set this, since it is dereferenced after the switch without a check; a
        // new node kind needs its own case.
        Object* made = nullptr;
        switch (n.kind) {
            case ScreenNodeKind::Panel: {
                auto& p = widget<engine::Panel>(n, parent, at, copy);
                if (n.color) p.set_color(*n.color);
                made = &p.object();
                break;
            }
            case ScreenNodeKind::SafeArea:
                // This kind does not go through widget(), so the place, portrait and touch
                // settings of the node are not applied to it.
                made = &above_banner(w_, parent, numbered(n.name, at).c_str());
                break;
            case ScreenNodeKind::Label: {
                auto& t = widget<engine::Text>(n, parent, at, copy);
                t.set_text(numbered(n.caption, at));
                t.set_font_size(n.font);
                t.set_color(n.color.value_or(kCaptionWhite));
                t.set_bold(n.bold);
                t.set_receives_touches(false);
                made = &t.object();
                break;
            }
            case ScreenNodeKind::Button: {
                auto& b = widget<engine::Button>(n, parent, at, copy);
                Object& o = b.object();
                if (auto face = picture(n)) {
                    auto& i = engine::layout::widget<engine::Image>(w_, "Face", &o, engine::layout::fill());
                    i.set_picture(face);
                    i.set_receives_touches(false);
                }
                // button_caption finds this child by its name "Caption", and returns null for a
                // button whose caption is empty.
                if (!n.caption.empty())
                    text(o, "Caption", engine::layout::fill(), numbered(n.caption, at), n.font,
                         n.color.value_or(kCaptionWhite), true);
                auto& squash = o.add_component<game::Button_Press_Scale>();
                // The lambda refers to the component itself, not to the local name, so it still
                // works after make() returns, for as long as the component lives.
                b.add_on_press_down([&squash] { squash.Press_Down(); });
                b.add_on_press_up([&squash] { squash.Press_UP(); });
                // The handler and index are copied because the bindings and the index may be gone
                // by the time of a click. The third copy of a button calls its handler with {3}.
                if (const auto* h = n.handler.empty() ? nullptr : b_.find_handler(n.handler))
                    b.add_on_click([h = *h, at] { h(at); });
                made = &o;
                break;
            }
            case ScreenNodeKind::Picture: {
                auto& i = widget<engine::Image>(n, parent, at, copy);
                if (!n.touches) i.set_receives_touches(false);
                if (auto p = picture(n)) i.set_picture(p);
                if (n.color) i.set_color(*n.color);
                made = &i.object();
                break;
            }
            case ScreenNodeKind::Icon: {
                auto& r = widget<engine::RawImage>(n, parent, at, copy);
                if (!n.touches) r.set_receives_touches(false);
                if (auto p = picture(n)) r.set_texture(p);
                if (n.color) r.set_color(*n.color);
                made = &r.object();
                break;
            }
            case ScreenNodeKind::Slider: {
                auto& s = widget<engine::Slider>(n, parent, at, copy);
                s.set_range(0, 1);
                // The handler gets the index but not the new value, so it must read the slider
                // itself. It is attached after the range is set, so that step cannot call it.
                if (const auto* h = n.handler.empty() ? nullptr : b_.find_handler(n.handler))
                    s.add_on_value_changed([h = *h, at](float) { h(at); });
                made = &s.object();
                break;
            }
        }
        // Unlike active, this switches off the interface element alone and leaves the object
        // active.
        if (!n.enabled)
            if (auto* element = made->get_component<engine::UiElement>()) element->set_enabled(false);
        for (const std::string& e : n.effects)
            for (const Effect& known : kEffects)
                if (e == known.name) known.add(*made);
        // The setter runs last, once for each copy, and sees the look, handler and effects in
        // place. The node's children from the file are not made yet, so it cannot look for them.
        if (!n.field.empty())
            if (const auto* set = b_.find_setter(n.field)) (*set)(*made, at);
        return *made;
    }

    engine::World& w_;
    const ScreenFile& f_;
    const ScreenBindings& b_;
};

}  // namespace

engine::Text* button_caption(engine::Object& button) {
    Object* c = button.find_child("Caption");
    return c ? c->get_component<engine::Text>() : nullptr;
}

std::vector<std::string> screen_effect_names() {
    std::vector<std::string> names;
    for (const Effect& e : kEffects) names.emplace_back(e.name);
    return names;
}

ScreenVocabulary ScreenBindings::vocabulary() const {
    ScreenVocabulary v;
    for (const auto& [name, h] : handlers_) v.handlers.insert(name);
    for (const auto& [name, f] : fields_) v.fields[name] = f.kinds;
    for (const auto& [name, p] : pictures_) v.pictures.insert(name);
    for (const auto& [name, o] : places_) v.places.insert(name);
    for (const std::string& e : screen_effect_names()) v.effects.insert(e);
    return v;
}

// The pointer leads into the bindings' own map, so a caller that keeps the handler must copy it,
// as the Builder does.
const ScreenBindings::Handler* ScreenBindings::find_handler(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

const ScreenBindings::Setter* ScreenBindings::find_setter(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second.set;
}

engine::TexturePtr ScreenBindings::find_picture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

// Null means either a name that was never bound or a ref with no object; build_screen throws for
// both.
engine::Object* ScreenBindings::find_place(const std::string& name) const {
    auto it = places_.find(name);
    return it == places_.end() ? nullptr : it->second.get();
}

// Roots go on the canvas unless they name a place. A missing place stops the build at that root,
// and the roots made before it are not removed here.
void build_screen(engine::World& world, engine::Object& canvas, const ScreenFile& file, const ScreenBindings& bind) {
    Builder b(world, file, bind);
    for (int root : file.roots) {
        const ScreenNode& n = file.nodes[static_cast<std::size_t>(root)];
        Object* parent = n.on_place.empty() ? &canvas : bind.find_place(n.on_place);
        if (!parent)
            throw ScreenError(file.id + ": line " + std::to_string(n.line) + ": " + n.name + ".in: the place \"" +
                              n.on_place + "\" is gone");
        b.node(root, *parent, {});
    }
}

namespace {

// What check_screen_files accepts: any handler, field, picture and place name, the builder's effects.
ScreenVocabulary any_names() {
    // Handlers, fields, pictures and places belong to controllers that are not present in a check,
    // but the effects are the builder's own and can be listed.
    ScreenVocabulary any;
    any.any_name = true;
    for (const std::string& e : screen_effect_names()) any.effects.insert(e);
    return any;
}

}  // namespace

void check_screen_files(const std::filesystem::path& folder) {
    const Palette palette = load_palette(folder);
    const ScreenVocabulary any = any_names();
    for (const char* id : kScreenFiles) read_screen(id, load_screen_text(folder, id), palette, any);
}

void check_screen_text(const std::filesystem::path& folder, std::string_view id, std::string_view text) {
    const ScreenVocabulary any = any_names();
    // A palette under test replaces the one in the folder, while the screens still come from the
    // folder; for a screen under test it is the other way round.
    if (id == "palette") {
        // Every screen must still find its colours in the new palette.
        const Palette palette = read_palette(id, text);
        for (const char* screen : kScreenFiles) read_screen(screen, load_screen_text(folder, screen), palette, any);
        return;
    }
    read_screen(id, text, load_palette(folder), any);
}

// The palette and screen are loaded again at each call. The parsed file is a local, which is
// enough because the callbacks copy what they need.
void build_screen_file(engine::World& world, engine::Object& canvas, std::string_view id, const ScreenBindings& bind) {
    const std::filesystem::path folder = screen_folder();
    const Palette palette = load_palette(folder);
    const ScreenFile file = read_screen(id, load_screen_text(folder, id), palette, bind.vocabulary());
    build_screen(world, canvas, file, bind);
}

}  // namespace content
