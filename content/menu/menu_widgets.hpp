#pragma once
// The menu's widget shorthands, shared by the menu and the garage screens: full-screen panels and
// their area above the banner, framed boxes, labels, buttons with the squash effect, icons and
// sliders, on the menu's art.

#include <functional>
#include <string>

#include "content/menu/menu_art.hpp"
#include "content/scenes/banner_clearance.hpp"
#include "game/front_end/Button_Press_Scale.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace game {
class Splash;
}

namespace content {

inline constexpr engine::Color kMenuWhite{1, 1, 1, 1};
inline constexpr engine::Color kMenuGold{1, 0.82f, 0.2f, 1};

class MenuBuilder {
public:
    MenuBuilder(engine::World& world, const MenuArt& art, game::Splash& menu) : w_(world), art_(art), menu_(menu) {}

    // The menu's canvas: the dusk scene at the bottom, its sky's top colour above it on a taller
    // window.
    engine::Object& root() {
        engine::Object& canvas = w_.create_object("Menu_Canvas");
        make_wide_canvas(canvas);
        icon(canvas, "Sky", engine::layout::fill()).set_color(art_.sky_top);
        auto& back = icon(canvas, "Backdrop", engine::UiRect::at({0.5f, 0}, {}, {1280, 720}, {0.5f, 0}));
        back.set_texture(art_.backdrop);
        return canvas;
    }

    // A panel or dialog that fills the screen; dialogs dim what lies beneath and take its touches.
    engine::Object& screen(engine::Object& parent, const char* name, bool dim) {
        auto& p = engine::layout::widget<engine::Panel>(w_, name, &parent, engine::layout::fill());
        if (dim) p.set_color({0, 0, 0, 0.55f});
        return p.object();
    }

    // Where a screen's content goes: everything but the banner's strip at the bottom.
    engine::Object& content(engine::Object& screen_object) { return above_banner(w_, screen_object); }

    engine::Object& frame(engine::Object& parent, const char* name, engine::Vec2 size,
                          const engine::TexturePtr& picture) {
        auto& f = engine::layout::widget<engine::Image>(w_, name, &parent, engine::layout::at({0.5f, 0.5f}, {}, size));
        f.set_picture(picture);
        return f.object();
    }

    engine::Text& label(engine::Object& parent, const char* name, engine::UiRect rect, std::string text, float size,
                        engine::Color color = kMenuWhite, bool bold = false) {
        auto& t = engine::layout::widget<engine::Text>(w_, name, &parent, rect, std::move(text), size);
        t.set_color(color);
        t.set_bold(bold);
        t.set_receives_touches(false);
        return t;
    }

    // A button: its face, its caption, the squash effect and the handler.
    engine::Button& button(engine::Object& parent, const char* name, engine::UiRect rect,
                           const engine::TexturePtr& face, std::string caption, std::function<void()> on_click,
                           float font = 30) {
        auto& b = engine::layout::widget<engine::Button>(w_, name, &parent, rect);
        engine::Object& o = b.object();
        if (face) engine::layout::widget<engine::Image>(w_, "Face", &o, engine::layout::fill()).set_picture(face);
        if (!caption.empty()) label(o, "Caption", engine::layout::fill(), std::move(caption), font, kMenuWhite, true);
        auto& squash = o.add_component<game::Button_Press_Scale>();
        b.add_on_press_down([&squash] { squash.Press_Down(); });
        b.add_on_press_up([&squash] { squash.Press_UP(); });
        b.add_on_click(std::move(on_click));
        return b;
    }

    engine::RawImage& icon(engine::Object& parent, const char* name, engine::UiRect rect) {
        auto& r = engine::layout::widget<engine::RawImage>(w_, name, &parent, rect);
        r.set_receives_touches(false);
        return r;
    }

    engine::Slider& slider(engine::Object& parent, const char* name, engine::UiRect rect,
                           std::function<void()> on_change) {
        auto& s = engine::layout::widget<engine::Slider>(w_, name, &parent, rect);
        s.set_range(0, 1);
        s.add_on_value_changed([on_change = std::move(on_change)](float) { on_change(); });
        return s;
    }

    engine::World& w_;
    const MenuArt& art_;
    game::Splash& menu_;
};

}  // namespace content
