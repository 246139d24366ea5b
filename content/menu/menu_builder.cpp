// Building the main menu from its screen file (content/screens/data/menu.toml), bound to the menu
// controller, the level marks and the desktop pages by name.
#include "content/menu/menu_builder.hpp"

#include <string>

#include "content/menu/desktop_pages.hpp"
#include "content/menu/garage_builder.hpp"
#include "content/menu/menu_art.hpp"
#include "content/menu/menu_focus.hpp"
#include "content/scenes/banner_clearance.hpp"
#include "content/screens/screen_builder.hpp"
#include "game/front_end/DesktopPages.hpp"
#include "game/front_end/GhostButton.hpp"
#include "game/front_end/Level_Button_Marks.hpp"
#include "game/front_end/QualityButton.hpp"
#include "game/front_end/Splash.hpp"
#include "platform/engine/core/world.hpp"

namespace content {

namespace {

using engine::Object;

// The level buttons' marks, gathered while the file is built and handed to Level_Button_Marks.
struct LevelMarks {
    // These lists wait here because Level_Button_Marks is added to Splash_Obj, which is only
    // reachable once the screen file has been built.
    std::vector<engine::Ref<Object>> completed;
    // The outer index is the level minus one and the inner index the star minus one, so star 2 of
    // level 4 sits at best_stars[3][1].
    std::vector<std::array<engine::Ref<engine::RawImage>, 3>> best_stars;
    std::vector<engine::Ref<engine::Text>> best_times;
};

void bind_pictures(ScreenBindings& bind, const MenuArt& art) {
    // The table only points at the members of art. Each key is the name a picture is bound under,
    // so a key renamed here must be renamed in the screen file too.
    const std::pair<const char*, const engine::TexturePtr*> pictures[] = {
        {"backdrop", &art.backdrop},
        {"panel", &art.panel},
        {"dialog", &art.dialog},
        {"button_orange", &art.button_orange},
        {"button_green", &art.button_green},
        {"button_red", &art.button_red},
        {"button_blue", &art.button_blue},
        {"button_round", &art.button_round},
        {"level_tile", &art.level_tile},
        {"star", &art.star},
        {"level_ring", &art.level_ring},
        {"glow", &art.glow},
        {"wheel_icon", &art.wheel_icon},
        {"purse", &art.purse},
        {"coin", &art.coin},
    };
    for (const auto& [name, picture] : pictures) bind.picture(name, *picture);
}

void bind_menu(ScreenBindings& bind, game::Splash& m, const MenuArt& art, LevelMarks& marks) {
    using S = game::Splash;
    // One array can hold these because they share a signature without arguments; BT_Level takes a
    // number and is bound on its own below.
    const std::pair<const char*, void (S::*)()> handlers[] = {
        {"BT_Play_Click", &S::BT_Play_Click},
        {"BT_Setting", &S::BT_Setting},
        {"BT_RateUS", &S::BT_RateUS},
        {"BT_MoreGame", &S::BT_MoreGame},
        {"BT_Share", &S::BT_Share},
        {"BT_Quit", &S::BT_Quit},
        {"BT_CarSelect_Back", &S::BT_CarSelect_Back},
        {"BT_CarSelect_NEXT", &S::BT_CarSelect_NEXT},
        {"BT_PartnerSelect_Back", &S::BT_PartnerSelect_Back},
        {"BT_Play", &S::BT_Play},
        {"Sound_BT", &S::Sound_BT},
        {"Music_BT", &S::Music_BT},
        {"BT_Sound_Slider_Value_Set", &S::BT_Sound_Slider_Value_Set},
        {"BT_Music_Slider_Value_Set", &S::BT_Music_Slider_Value_Set},
        {"BT_Setting_Close", &S::BT_Setting_Close},
        {"BT_Quit_YES", &S::BT_Quit_YES},
        {"BT_Quit_NO", &S::BT_Quit_NO},
        {"BT_NotEnough_Close", &S::BT_NotEnough_Close},
        {"BT_Buy_Dialog_Close", &S::BT_Buy_Dialog_Close},
        {"BT_RateUS_Close", &S::BT_RateUS_Close},
    };
    // The method pointer is copied into the lambda because the table it comes from is gone when
    // this function returns. The controller is held by reference, so it must outlive every button
    // that can call it.
    for (const auto& [name, f] : handlers) bind.handler(name, [&m, method = f] { (m.*method)(); });
    // The last part of the button's index is the number handed on: an index ending in 7 calls
    // BT_Level(7).
    bind.handler_at("BT_Level", [&m](const ScreenIndex& at) { m.BT_Level(at.back()); });

    // Addresses are stored so that the loop binds the controller's own Refs; copies would be
    // filled and then lost with the table.
    const std::pair<const char*, engine::Ref<Object>*> panels[] = {
        {"Splash_Obj", &m.Splash_Obj},         {"CarSelect_Obj", &m.CarSelect_Obj},
        {"PartnerSelect_Obj", &m.PartnerSelect_Obj}, {"Setting_Obj", &m.Setting_Obj},
        {"Quit_Obj", &m.Quit_Obj},             {"NotEnough_Obj", &m.NotEnough_Obj},
        {"BuyConfirm_Obj", &m.BuyConfirm_Obj}, {"RateUS_Obj", &m.RateUS_Obj},
    };
    for (const auto& [name, ref] : panels) bind.field(name, *ref);
    bind.field("CurrentGold_TXT", m.CurrentGold_TXT);
    bind.field("Sound", m.Sound);
    bind.field("Sound2", m.Sound2);
    bind.field("Music", m.Music);
    bind.field("Music2", m.Music2);
    bind.field("Sound_Slider", m.Sound_Slider);
    bind.field("Music_Slider", m.Music_Slider);
    bind.field("Sound_Persent_TXT", m.Sound_Persent_TXT);
    bind.field("Music_Persent_TXT", m.Music_Persent_TXT);
    bind.list("LVL_BTN", m.LVL_BTN);
    bind.list("SelectedLvl_Obj", m.SelectedLvl_Obj);
    bind.list("Completed_Obj", marks.completed);
    bind.list("BestTime_TXT", marks.best_times);
    // A star needs two numbers, level and star, so a setter places it by hand instead of going
    // through a list binding.
    bind.setter("BestStar_IMG", kinds_holding<engine::RawImage>(), [&marks](Object& o, const ScreenIndex& at) {
        if (at.size() != 2 || at[1] < 1 || at[1] > 3) return;
        // The list only grows, so levels may arrive in any order. With an empty list, {4, 2} makes
        // four rows and fills [3][1]; a later {2, 1} keeps that size and fills [1][0].
        if (marks.best_stars.size() < static_cast<std::size_t>(at[0])) marks.best_stars.resize(static_cast<std::size_t>(at[0]));
        marks.best_stars[static_cast<std::size_t>(at[0] - 1)][static_cast<std::size_t>(at[1] - 1)] =
            o.get_component<engine::RawImage>();
    });
    // The sky above the dusk scene on a taller window takes the scene's own top colour.
    bind.setter("Sky", kinds_holding<engine::RawImage>(), [&art](Object& o, const ScreenIndex&) {
        o.get_component<engine::RawImage>()->set_color(art.sky_top);
    });
    // The quality and ghost buttons keep their state in their own component, which writes the caption.
    bind.setter("BT_Quality", kinds_holding<engine::Button>(), [](Object& o, const ScreenIndex&) {
        auto& quality = o.add_component<game::QualityButton>();
        quality.caption = button_caption(o);
        // The lambda refers to the component itself, not to the local name, so it stays usable
        // after this setter returns. Button and component sit on the same object.
        o.get_component<engine::Button>()->add_on_click([&quality] { quality.pressed(); });
    });
    bind.setter("BT_Ghost", kinds_holding<engine::Button>(), [](Object& o, const ScreenIndex&) {
        auto& ghost = o.add_component<game::GhostButton>();
        ghost.caption = button_caption(o);
        o.get_component<engine::Button>()->add_on_click([&ghost] { ghost.pressed(); });
    });
}

}  // namespace

game::Splash& build_menu(engine::World& world, const MenuArt& art) {
    // The controller comes first because the bindings below take references to its fields and
    // methods.
    auto& menu = world.create_object("Main Camera").add_component<game::Splash>();
    Object& canvas = world.create_object("Menu_Canvas");
    make_wide_canvas(canvas);
    auto& pages = canvas.add_component<game::DesktopPages>();
    pages.menu = &menu;

    ScreenBindings bind;
    LevelMarks marks;
    bind_pictures(bind, art);
    bind_menu(bind, menu, art, marks);
    bind_desktop_pages(bind, pages);
    // All bindings must be registered before this call, and the Refs they fill may be read only
    // after it. The setters write into marks, so it has to stay alive and unmoved until the build
    // is done.
    build_screen_file(world, canvas, "menu", bind);

    pages.Settings_Obj = menu.Setting_Obj;
    auto& level_marks = menu.Splash_Obj->add_component<game::Level_Button_Marks>();
    level_marks.Completed_Obj = std::move(marks.completed);
    level_marks.BestStar_IMG = std::move(marks.best_stars);
    level_marks.BestTime_TXT = std::move(marks.best_times);
    // Copied, not moved: the controller keeps its own list of the same objects.
    level_marks.SelectedLvl_Obj = menu.SelectedLvl_Obj;
    menu.Sound_ON = art.sound_on;
    menu.Sound_OFF = art.sound_off;
    menu.Music_ON = art.music_on;
    menu.Music_OFF = art.music_off;
    // Both switches share one pair of pills, while their main icons differ.
    menu.Sound_ON2 = menu.Music_ON2 = art.pill_on;
    menu.Sound_OFF2 = menu.Music_OFF2 = art.pill_off;
    // The About page is optional, but when it is present it must contain Above_Banner with a Frame
    // in it, since the notices are added there.
    if (pages.About_Obj) add_about_notices(world, *pages.About_Obj->find_child("Above_Banner")->find_child("Frame"));

    // The garage is built before the focus is added, because add_menu_focus looks its buttons up
    // at once and throws for a name that does not exist yet.
    build_garage(world, menu, art);
    // Keys and pads: the focus starts on each screen's way on (or, on a dialog, its safe answer).
    add_menu_focus(canvas, {"BT_Quit_NO", "BT_NotEnough_Close", "BT_Buy_Dialog_Close", "BT_Setting_Close",
                            "BT_Modify_Close", "BT_Play", "BT_CarSelect_NEXT", "BT_Play_Click"});
    return menu;
}

}  // namespace content
