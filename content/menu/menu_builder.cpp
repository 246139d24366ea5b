#include "content/menu/menu_builder.hpp"

#include <functional>
#include <string>

#include "content/menu/menu_art.hpp"
#include "game/front_end/Button_Press_Scale.hpp"
#include "game/front_end/Image_Open_Close.hpp"
#include "game/front_end/Level_Button_Marks.hpp"
#include "game/front_end/Rotate_Image.hpp"
#include "game/front_end/Scalling.hpp"
#include "game/front_end/Splash.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace content {

namespace layout = engine::layout;

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
using layout::at;
using layout::widget;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGold{1, 0.82f, 0.2f, 1};

class MenuBuilder {
public:
    MenuBuilder(World& world, const MenuArt& art, game::Splash& menu) : w_(world), art_(art), menu_(menu) {}

    Object& root() {
        Object& canvas = w_.create_object("Menu_Canvas");
        canvas.add_component<engine::CanvasScaler>();
        auto& back = widget<engine::RawImage>(w_, "Backdrop", &canvas, layout::fill());
        back.set_texture(art_.backdrop);
        return canvas;
    }

    // A panel or dialog that fills the screen; dialogs dim what lies beneath and take its touches.
    Object& screen(Object& parent, const char* name, bool dim) {
        auto& p = widget<engine::Panel>(w_, name, &parent, layout::fill());
        if (dim) p.set_color({0, 0, 0, 0.55f});
        return p.object();
    }

    Object& frame(Object& parent, const char* name, Vec2 size, const engine::TexturePtr& picture) {
        auto& f = widget<engine::Image>(w_, name, &parent, at({0.5f, 0.5f}, {}, size));
        f.set_picture(picture);
        return f.object();
    }

    engine::Text& label(Object& parent, const char* name, engine::UiRect rect, std::string text, float size,
                        engine::Color color = kWhite, bool bold = false) {
        auto& t = widget<engine::Text>(w_, name, &parent, rect, std::move(text), size);
        t.set_color(color);
        t.set_bold(bold);
        t.set_receives_touches(false);
        return t;
    }

    // A button: its face, its caption, the squash effect and the handler.
    engine::Button& button(Object& parent, const char* name, engine::UiRect rect, const engine::TexturePtr& face,
                           std::string caption, std::function<void()> on_click, float font = 30) {
        auto& b = widget<engine::Button>(w_, name, &parent, rect);
        Object& o = b.object();
        if (face) widget<engine::Image>(w_, "Face", &o, layout::fill()).set_picture(face);
        if (!caption.empty()) label(o, "Caption", layout::fill(), std::move(caption), font, kWhite, true);
        auto& squash = o.add_component<game::Button_Press_Scale>();
        b.add_on_press_down([&squash] { squash.Press_Down(); });
        b.add_on_press_up([&squash] { squash.Press_UP(); });
        b.add_on_click(std::move(on_click));
        return b;
    }

    engine::RawImage& icon(Object& parent, const char* name, engine::UiRect rect) {
        auto& r = widget<engine::RawImage>(w_, name, &parent, rect);
        r.set_receives_touches(false);
        return r;
    }

    engine::Slider& slider(Object& parent, const char* name, engine::UiRect rect, std::function<void()> on_change) {
        auto& s = widget<engine::Slider>(w_, name, &parent, rect);
        s.set_range(0, 1);
        s.add_on_value_changed([on_change = std::move(on_change)](float) { on_change(); });
        return s;
    }

    World& w_;
    const MenuArt& art_;
    game::Splash& menu_;
};

void build_main_panel(MenuBuilder& b, Object& canvas) {
    game::Splash& m = b.menu_;
    Object& main = b.screen(canvas, "Splash_Obj", false);
    m.Splash_Obj = &main;
    b.label(main, "Title", at({0.5f, 0.86f}, {}, {900, 110}), "DRIFT GARAGE", 80, kGold, true);
    auto& spinner = b.icon(main, "Title_Wheel", at({0.5f, 0.86f}, {400, 0}, {76, 76}));
    spinner.set_texture(b.art_.wheel_icon);
    spinner.object().add_component<game::Rotate_Image>();

    auto& glow = b.icon(main, "Play_Glow", at({0.27f, 0.48f}, {}, {560, 300}));
    glow.set_texture(b.art_.glow);
    glow.object().add_component<game::Image_Open_Close>();
    auto& play = b.button(
        main, "BT_Play_Click", at({0.27f, 0.48f}, {}, {360, 130}), b.art_.button_orange, "PLAY",
        [&m] { m.BT_Play_Click(); }, 56);
    play.object().add_component<game::Scalling>();
    b.label(main, "Garage_Hint", at({0.27f, 0.33f}, {}, {420, 40}), "pick your car in the garage", 24);

    // The level choice: every level can be played; finished ones carry a star.
    b.label(main, "Levels_Title", at({0.72f, 0.7f}, {}, {520, 50}), "LEVELS", 40, kWhite, true);
    auto& marks = main.add_component<game::Level_Button_Marks>();
    for (int level = 1; level <= 10; ++level) {
        int col = (level - 1) % 5, row = (level - 1) / 5;
        Vec2 offset{-220.0f + 110.0f * static_cast<float>(col), 40.0f - 120.0f * static_cast<float>(row)};
        auto& tile = b.button(
            main, ("BT_Level_" + std::to_string(level)).c_str(), at({0.72f, 0.5f}, offset, {96, 96}), b.art_.level_tile,
            std::to_string(level), [&m, level] { m.BT_Level(level); }, 40);
        m.LVL_BTN.push_back(&tile);
        // A veil over levels not reached yet; it lets touches through, so the level still plays.
        auto& veil = b.icon(tile.object(), "Not_Reached", layout::fill());
        veil.set_texture(b.art_.level_veil);
        m.Lock_Obj.push_back(&veil.object());
        auto& star = b.icon(tile.object(), "Completed", at({1, 1}, {-10, -10}, {40, 40}));
        star.set_texture(b.art_.star);
        marks.Completed_Obj.push_back(&star.object());
        auto& bar = b.icon(tile.object(), "Selected", at({0.5f, 0}, {0, -8}, {64, 8}));
        bar.set_color(kGold);
        m.SelectedLvl_Obj.push_back(&bar.object());
    }
    marks.Lock_Obj = m.Lock_Obj;
    marks.SelectedLvl_Obj = m.SelectedLvl_Obj;

    struct Small {
        const char* name;
        const char* caption;
        std::function<void()> handler;
        const engine::TexturePtr* face;
    };
    const Small row[] = {
        {"BT_Setting", "SETTINGS", [&m] { m.BT_Setting(); }, &b.art_.button_blue},
        {"BT_RateUS", "RATE", [&m] { m.BT_RateUS(); }, &b.art_.button_green},
        {"BT_MoreGame", "MORE GAMES", [&m] { m.BT_MoreGame(); }, &b.art_.button_blue},
        {"BT_Share", "SHARE", [&m] { m.BT_Share(); }, &b.art_.button_green},
        {"BT_Quit", "QUIT", [&m] { m.BT_Quit(); }, &b.art_.button_red},
    };
    for (int i = 0; i < 5; ++i)
        // Spaced to fit a 4:3 screen as well as a wide one.
        b.button(main, row[i].name, at({0.5f, 0.12f}, {-430.0f + 215.0f * static_cast<float>(i), 0}, {200, 76}),
                 *row[i].face, row[i].caption, row[i].handler, 25);
}

void build_selection_frames(MenuBuilder& b, Object& canvas) {
    game::Splash& m = b.menu_;
    Object& cars = b.screen(canvas, "CarSelect_Obj", false);
    m.CarSelect_Obj = &cars;
    b.label(cars, "Title", at({0.5f, 0.9f}, {}, {800, 80}), "GARAGE", 64, kGold, true);
    b.button(cars, "BT_CarSelect_Back", at({0, 1}, {110, -60}, {180, 70}), b.art_.button_red, "BACK",
             [&m] { m.BT_CarSelect_Back(); });
    b.button(
        cars, "BT_CarSelect_NEXT", at({1, 0}, {-150, 70}, {240, 90}), b.art_.button_green, "NEXT",
        [&m] { m.BT_CarSelect_NEXT(); }, 40);
    cars.set_active(false);

    Object& partners = b.screen(canvas, "PartnerSelect_Obj", false);
    m.PartnerSelect_Obj = &partners;
    b.label(partners, "Title", at({0.5f, 0.9f}, {}, {800, 80}), "CHOOSE YOUR PARTNER", 56, kGold, true);
    b.button(partners, "BT_PartnerSelect_Back", at({0, 1}, {110, -60}, {180, 70}), b.art_.button_red, "BACK",
             [&m] { m.BT_PartnerSelect_Back(); });
    auto& go = b.button(
        partners, "BT_Play", at({1, 0}, {-150, 70}, {240, 90}), b.art_.button_orange, "DRIVE", [&m] { m.BT_Play(); },
        40);
    go.object().add_component<game::Scalling>();
    partners.set_active(false);
}

void build_settings(MenuBuilder& b, Object& canvas) {
    game::Splash& m = b.menu_;
    Object& settings = b.screen(canvas, "Setting_Obj", true);
    m.Setting_Obj = &settings;
    Object& box = b.frame(settings, "Frame", {760, 520}, b.art_.panel);
    b.label(box, "Title", at({0.5f, 1}, {0, -55}, {600, 70}), "SETTINGS", 52, kGold, true);

    struct Row {
        const char* name;
        float y;
        engine::Ref<engine::RawImage>* icon;
        engine::Ref<engine::RawImage>* pill;
        engine::Ref<engine::Slider>* slider;
        engine::Ref<engine::Text>* percent;
        std::function<void()> toggle;
        std::function<void()> moved;
    };
    const Row rows[] = {
        {"Sound", 0.62f, &m.Sound, &m.Sound2, &m.Sound_Slider, &m.Sound_Persent_TXT, [&m] { m.Sound_BT(); },
         [&m] { m.BT_Sound_Slider_Value_Set(); }},
        {"Music", 0.32f, &m.Music, &m.Music2, &m.Music_Slider, &m.Music_Persent_TXT, [&m] { m.Music_BT(); },
         [&m] { m.BT_Music_Slider_Value_Set(); }},
    };
    for (const Row& r : rows) {
        std::string n = r.name;
        auto& sw = b.button(box, (n + "_BT").c_str(), at({0.16f, r.y}, {}, {110, 110}), nullptr, "", r.toggle);
        *r.icon = &b.icon(sw.object(), n.c_str(), layout::fill());
        *r.pill = &b.icon(box, (n + "2").c_str(), at({0.16f, r.y}, {0, -75}, {72, 36}));
        *r.slider = &b.slider(box, (n + "_Slider").c_str(), at({0.54f, r.y}, {}, {360, 40}), r.moved);
        *r.percent = &b.label(box, (n + "_Persent_TXT").c_str(), at({0.88f, r.y}, {}, {120, 50}), "100%", 34);
    }
    m.Sound_ON = b.art_.sound_on;
    m.Sound_OFF = b.art_.sound_off;
    m.Music_ON = b.art_.music_on;
    m.Music_OFF = b.art_.music_off;
    m.Sound_ON2 = m.Music_ON2 = b.art_.pill_on;
    m.Sound_OFF2 = m.Music_OFF2 = b.art_.pill_off;
    b.button(box, "BT_Setting_Close", at({0.5f, 0}, {0, 60}, {220, 76}), b.art_.button_orange, "CLOSE",
             [&m] { m.BT_Setting_Close(); });
    settings.set_active(false);
}

// A dialog with a message and up to two buttons.
Object& dialog(MenuBuilder& b, Object& canvas, const char* name, const char* title, const char* message) {
    Object& d = b.screen(canvas, name, true);
    Object& box = b.frame(d, "Frame", {640, 380}, b.art_.dialog);
    b.label(box, "Title", at({0.5f, 1}, {0, -55}, {560, 60}), title, 44, kGold, true);
    b.label(box, "Message", at({0.5f, 0.55f}, {}, {560, 100}), message, 30);
    d.set_active(false);
    return box;
}

void build_dialogs(MenuBuilder& b, Object& canvas) {
    game::Splash& m = b.menu_;
    Object& quit = dialog(b, canvas, "Quit_Obj", "QUIT", "Leave the garage for now?");
    m.Quit_Obj = quit.parent();
    b.button(quit, "BT_Quit_YES", at({0.28f, 0}, {0, 70}, {220, 76}), b.art_.button_red, "YES",
             [&m] { m.BT_Quit_YES(); });
    b.button(quit, "BT_Quit_NO", at({0.72f, 0}, {0, 70}, {220, 76}), b.art_.button_green, "NO",
             [&m] { m.BT_Quit_NO(); });

    Object& poor =
        dialog(b, canvas, "NotEnough_Obj", "NOT ENOUGH COINS", "Win levels, drift or watch a video for more.");
    m.NotEnough_Obj = poor.parent();
    b.button(poor, "BT_NotEnough_Close", at({0.5f, 0}, {0, 70}, {220, 76}), b.art_.button_orange, "OK",
             [&m] { m.BT_NotEnough_Close(); });

    Object& buy = dialog(b, canvas, "BuyConfirm_Obj", "BUY", "Buy this for your car?");
    m.BuyConfirm_Obj = buy.parent();
    b.button(buy, "BT_Buy_Dialog_Close", at({0.72f, 0}, {0, 70}, {220, 76}), b.art_.button_red, "CANCEL",
             [&m] { m.BT_Buy_Dialog_Close(); });

    Object& rate = dialog(b, canvas, "RateUS_Obj", "ENJOYING THE RIDE?", "Give us a rating in the store.");
    m.RateUS_Obj = rate.parent();
    b.button(rate, "BT_RateUS", at({0.28f, 0}, {0, 70}, {220, 76}), b.art_.button_green, "RATE",
             [&m] { m.BT_RateUS(); });
    b.button(rate, "BT_RateUS_Close", at({0.72f, 0}, {0, 70}, {220, 76}), b.art_.button_red, "LATER",
             [&m] { m.BT_RateUS_Close(); });
}

}  // namespace

game::Splash& build_menu(World& world, const MenuArt& art) {
    auto& menu = world.create_object("Main Camera").add_component<game::Splash>();
    MenuBuilder b(world, art, menu);
    Object& canvas = b.root();
    build_main_panel(b, canvas);
    build_selection_frames(b, canvas);
    build_settings(b, canvas);
    build_dialogs(b, canvas);
    return menu;
}

}  // namespace content
