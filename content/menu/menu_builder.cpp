// Building the main menu's canvas, panels, dialogs and settings, clear of the banner's strip.
#include "content/menu/menu_builder.hpp"

#include <functional>
#include <string>

#include "content/menu/desktop_pages.hpp"
#include "content/menu/garage_builder.hpp"
#include "content/menu/menu_art.hpp"
#include "content/menu/menu_focus.hpp"
#include "content/menu/menu_widgets.hpp"
#include "content/scenes/banner_clearance.hpp"
#include "game/front_end/Button_Press_Scale.hpp"
#include "game/front_end/GhostButton.hpp"
#include "game/front_end/Image_Open_Close.hpp"
#include "game/front_end/Level_Button_Marks.hpp"
#include "game/front_end/QualityButton.hpp"
#include "game/front_end/Rotate_Image.hpp"
#include "game/front_end/Scalling.hpp"
#include "game/front_end/Splash.hpp"
#include "platform/engine/ui/button.hpp"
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

constexpr engine::Color kWhite = kMenuWhite;
constexpr engine::Color kGold = kMenuGold;

// Places in the main panel's content area: its middle (the title, the play button and the level
// choice stay together on any window shape) and its bottom edge (the row of small buttons).
engine::UiRect mid(Vec2 offset, Vec2 size) {
    return at({0.5f, 0.5f}, offset, size);
}
engine::UiRect bottom(Vec2 offset, Vec2 size) {
    return at({0.5f, 0}, offset, size);
}

// The coin purse in the top right corner, across from the free-coin button.
void build_purse(MenuBuilder& b, Object& main) {
    auto& purse = b.icon(main, "Gold_Purse", at({1, 1}, {-144, -72}, {240, 96}));
    purse.set_texture(b.art_.purse);
    b.icon(purse.object(), "Coin", at({0, 0.5f}, {46, 0}, {60, 60})).set_texture(b.art_.coin);
    // Room for six digits beside the coin.
    b.menu_.CurrentGold_TXT =
        &b.label(purse.object(), "CurrentGold_TXT", at({0, 0.5f}, {158, 0}, {150, 80}), "0", 36, kGold, true);
}

void build_main_panel(MenuBuilder& b, Object& canvas) {
    game::Splash& m = b.menu_;
    Object& main = b.screen(canvas, "Splash_Obj", false);
    m.Splash_Obj = &main;
    Object& area = b.content(main);
    b.label(area, "Title", mid({0, 245}, {700, 100}), "DRIFT GARAGE", 68, kGold, true);
    auto& spinner = b.icon(area, "Title_Wheel", mid({330, 245}, {60, 60}));
    spinner.set_texture(b.art_.wheel_icon);
    spinner.object().add_component<game::Rotate_Image>();
    build_purse(b, main);

    auto& glow = b.icon(area, "Play_Glow", mid({-300, -5}, {560, 300}));
    glow.set_texture(b.art_.glow);
    glow.object().add_component<game::Image_Open_Close>();
    auto& play = b.button(
        area, "BT_Play_Click", mid({-300, -5}, {360, 130}), b.art_.button_orange, "PLAY", [&m] { m.BT_Play_Click(); },
        56);
    play.object().add_component<game::Scalling>();
    b.label(area, "Garage_Hint", mid({-300, -110}, {420, 40}), "pick your car in the garage", 24);

    // The level choice: every level can be played. Finished ones carry a star, and their best time
    // and best stars under the button; the one Play starts wears a gold ring.
    b.label(area, "Levels_Title", mid({280, 140}, {520, 50}), "LEVELS", 40, kWhite, true);
    auto& marks = main.add_component<game::Level_Button_Marks>();
    for (int level = 1; level <= 10; ++level) {
        int col = (level - 1) % 5, row = (level - 1) / 5;
        Vec2 offset{60.0f + 110.0f * static_cast<float>(col), 60.0f - 160.0f * static_cast<float>(row)};
        auto& tile = b.button(
            area, ("BT_Level_" + std::to_string(level)).c_str(), mid(offset, {96, 96}), b.art_.level_tile,
            std::to_string(level), [&m, level] { m.BT_Level(level); }, 40);
        m.LVL_BTN.push_back(&tile);
        auto& ring = b.icon(tile.object(), "Selected", at({0.5f, 0.5f}, {}, {112, 112}));
        ring.set_texture(b.art_.level_ring);
        m.SelectedLvl_Obj.push_back(&ring.object());
        auto& star = b.icon(tile.object(), "Completed", at({1, 1}, {-10, -10}, {40, 40}));
        star.set_texture(b.art_.star);
        marks.Completed_Obj.push_back(&star.object());
        auto& stars = marks.BestStar_IMG.emplace_back();
        for (int k = 0; k < 3; ++k) {
            auto& best = b.icon(tile.object(), ("Best_Star_" + std::to_string(k + 1)).c_str(),
                                at({0.5f, 0}, {24.0f * static_cast<float>(k - 1), -20}, {22, 22}));
            best.set_texture(b.art_.star);
            stars[static_cast<std::size_t>(k)] = &best;
        }
        marks.BestTime_TXT.push_back(
            &b.label(tile.object(), "Best_Time", at({0.5f, 0}, {0, -43}, {110, 22}), "", 19, kWhite, true));
    }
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
        b.button(area, row[i].name, bottom({-430.0f + 215.0f * static_cast<float>(i), 50}, {200, 76}), *row[i].face,
                 row[i].caption, row[i].handler, 25);
}

// Car and partner choice: a title, BACK in the top left corner and the way on in the bottom right.
Object& selection_panel(MenuBuilder& b, Object& canvas, const char* name, const char* title, float title_size) {
    Object& panel = b.screen(canvas, name, false);
    b.label(b.content(panel), "Title", at({0.5f, 1}, {0, -70}, {800, 80}), title, title_size, kGold, true);
    panel.set_active(false);
    return panel;
}

void build_selection_frames(MenuBuilder& b, Object& canvas) {
    game::Splash& m = b.menu_;
    Object& cars = selection_panel(b, canvas, "CarSelect_Obj", "GARAGE", 64);
    m.CarSelect_Obj = &cars;
    Object& cars_area = *cars.find_child("Above_Banner");
    b.button(cars_area, "BT_CarSelect_Back", at({0, 1}, {110, -60}, {180, 70}), b.art_.button_red, "BACK",
             [&m] { m.BT_CarSelect_Back(); });
    b.button(
        cars_area, "BT_CarSelect_NEXT", at({1, 0}, {-150, 60}, {240, 90}), b.art_.button_green, "NEXT",
        [&m] { m.BT_CarSelect_NEXT(); }, 40);

    Object& partners = selection_panel(b, canvas, "PartnerSelect_Obj", "CHOOSE YOUR PARTNER", 56);
    m.PartnerSelect_Obj = &partners;
    Object& partners_area = *partners.find_child("Above_Banner");
    b.button(partners_area, "BT_PartnerSelect_Back", at({0, 1}, {110, -60}, {180, 70}), b.art_.button_red, "BACK",
             [&m] { m.BT_PartnerSelect_Back(); });
    auto& go = b.button(
        partners_area, "BT_Play", at({1, 0}, {-150, 60}, {240, 90}), b.art_.button_orange, "DRIVE",
        [&m] { m.BT_Play(); }, 40);
    go.object().add_component<game::Scalling>();
}

void build_settings(MenuBuilder& b, Object& canvas) {
    game::Splash& m = b.menu_;
    Object& settings = b.screen(canvas, "Setting_Obj", true);
    m.Setting_Obj = &settings;
    Object& box = b.frame(b.content(settings), "Frame", {760, 520}, b.art_.panel);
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
        // The pill under the switch shows its state and flips it too.
        auto& pill = b.button(box, (n + "2_BT").c_str(), at({0.16f, r.y}, {0, -78}, {88, 44}), nullptr, "", r.toggle);
        *r.pill = &b.icon(pill.object(), (n + "2").c_str(), layout::fill());
        *r.slider = &b.slider(box, (n + "_Slider").c_str(), at({0.54f, r.y}, {}, {360, 40}), r.moved);
        *r.percent = &b.label(box, (n + "_Persent_TXT").c_str(), at({0.88f, r.y}, {}, {120, 50}), "100%", 34);
    }
    m.Sound_ON = b.art_.sound_on;
    m.Sound_OFF = b.art_.sound_off;
    m.Music_ON = b.art_.music_on;
    m.Music_OFF = b.art_.music_off;
    m.Sound_ON2 = m.Music_ON2 = b.art_.pill_on;
    m.Sound_OFF2 = m.Music_OFF2 = b.art_.pill_off;
    // The bottom row: the picture quality, then close. The desktop page's MORE button sits in the
    // title band (desktop_pages.cpp).
    auto& quality_button = b.button(
        box, "BT_Quality", at({0.43f, 0}, {0, 60}, {320, 76}), b.art_.button_blue, "GRAPHICS", [] {}, 24);
    auto& quality = quality_button.object().add_component<game::QualityButton>();
    quality.caption = quality_button.object().find_child("Caption")->get_component<engine::Text>();
    quality_button.add_on_click([&quality] { quality.pressed(); });
    b.button(box, "BT_Setting_Close", at({0.82f, 0}, {0, 60}, {200, 76}), b.art_.button_orange, "CLOSE",
             [&m] { m.BT_Setting_Close(); });
    // The ghost of the best run, on or off, between the two sliders.
    auto& ghost_button = b.button(
        box, "BT_Ghost", at({0.66f, 0.47f}, {}, {320, 64}), b.art_.button_blue, "GHOST CAR: ON", [] {}, 24);
    auto& ghost = ghost_button.object().add_component<game::GhostButton>();
    ghost.caption = ghost_button.object().find_child("Caption")->get_component<engine::Text>();
    ghost_button.add_on_click([&ghost] { ghost.pressed(); });
    settings.set_active(false);
    build_desktop_pages(b, canvas, settings, box);
}

// A dialog with a message and up to two buttons.
Object& dialog(MenuBuilder& b, Object& canvas, const char* name, const char* title, const char* message) {
    Object& d = b.screen(canvas, name, true);
    Object& box = b.frame(b.content(d), "Frame", {640, 380}, b.art_.dialog);
    b.label(box, "Title", at({0.5f, 1}, {0, -55}, {560, 60}), title, 44, kGold, true);
    b.label(box, "Message", at({0.5f, 0.55f}, {}, {560, 100}), message, 30);
    d.set_active(false);
    return box;
}

// The dialog's screen: the frame sits in the screen's content area.
Object* screen_of(Object& box) {
    return box.parent() ? box.parent()->parent() : nullptr;
}

void build_dialogs(MenuBuilder& b, Object& canvas) {
    game::Splash& m = b.menu_;
    Object& quit = dialog(b, canvas, "Quit_Obj", "QUIT", "Quit the game?");
    m.Quit_Obj = screen_of(quit);
    b.button(quit, "BT_Quit_YES", at({0.28f, 0}, {0, 70}, {220, 76}), b.art_.button_red, "YES",
             [&m] { m.BT_Quit_YES(); });
    b.button(quit, "BT_Quit_NO", at({0.72f, 0}, {0, 70}, {220, 76}), b.art_.button_green, "NO",
             [&m] { m.BT_Quit_NO(); });

    Object& poor =
        dialog(b, canvas, "NotEnough_Obj", "NOT ENOUGH COINS", "Win levels, drift or watch a video for more.");
    m.NotEnough_Obj = screen_of(poor);
    b.button(poor, "BT_NotEnough_Close", at({0.5f, 0}, {0, 70}, {220, 76}), b.art_.button_orange, "OK",
             [&m] { m.BT_NotEnough_Close(); });

    Object& buy = dialog(b, canvas, "BuyConfirm_Obj", "BUY", "Buy this for your car?");
    m.BuyConfirm_Obj = screen_of(buy);
    b.button(buy, "BT_Buy_Dialog_Close", at({0.72f, 0}, {0, 70}, {220, 76}), b.art_.button_red, "CANCEL",
             [&m] { m.BT_Buy_Dialog_Close(); });

    Object& rate = dialog(b, canvas, "RateUS_Obj", "ENJOYING THE RIDE?", "Give us a rating in the store.");
    m.RateUS_Obj = screen_of(rate);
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
    build_garage(b);
    // Keys and pads: the focus starts on each screen's way on (or, on a dialog, its safe answer).
    add_menu_focus(canvas, {"BT_Quit_NO", "BT_NotEnough_Close", "BT_Buy_Dialog_Close", "BT_Setting_Close",
                            "BT_Modify_Close", "BT_Play", "BT_CarSelect_NEXT", "BT_Play_Click"});
    return menu;
}

}  // namespace content
