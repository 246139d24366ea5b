// The desktop page, the about screen and the reset confirmation.
#include "content/menu/desktop_pages.hpp"

#include <string>

#include "content/menu/about_notices.hpp"
#include "content/menu/menu_art.hpp"
#include "content/menu/menu_widgets.hpp"
#include "game/front_end/DesktopPages.hpp"
#include "game/front_end/SettingToggle.hpp"
#include "game/front_end/Splash.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace content {

namespace {

using engine::Object;
using engine::layout::at;

void toggle(MenuBuilder& b, Object& box, const char* name, float y, const char* caption, game::keys::Key key,
            bool stores_off) {
    auto& button = b.button(box, name, at({0.5f, y}, {}, {460, 72}), b.art_.button_blue, "", [] {}, 26);
    auto& t = button.object().add_component<game::SettingToggle>();
    t.key = std::string(key);
    t.name = caption;
    t.stores_off = stores_off;
    t.caption = &b.label(button.object(), "Caption", engine::layout::fill(), caption, 26, kMenuWhite, true);
    button.add_on_click([&t] { t.pressed(); });
}

}  // namespace

void build_desktop_pages(MenuBuilder& b, Object& canvas, Object& settings, Object& settings_box) {
    auto& pages = canvas.add_component<game::DesktopPages>();
    pages.menu = &b.menu_;
    pages.Settings_Obj = &settings;
    b.button(settings_box, "BT_Desktop", at({1, 1}, {-100, -55}, {150, 64}), b.art_.button_blue, "MORE",
             [&pages] { pages.BT_Desktop_Open(); }, 24);

    Object& desktop = b.screen(canvas, "Desktop_Obj", true);
    pages.Desktop_Obj = &desktop;
    Object& box = b.frame(b.content(desktop), "Frame", {760, 520}, b.art_.panel);
    b.label(box, "Title", at({0.5f, 1}, {0, -55}, {600, 70}), "DESKTOP", 52, kMenuGold, true);
    toggle(b, box, "BT_Fullscreen", 0.7f, "FULLSCREEN (F11)", game::keys::WINDOW_FULLSCREEN, false);
    toggle(b, box, "BT_Vsync", 0.545f, "VSYNC", game::keys::VSYNC_OFF, true);
    toggle(b, box, "BT_Frame_Counter", 0.39f, "FRAME COUNTER (F3)", game::keys::FRAME_COUNTER, false);
    b.button(box, "BT_About", at({0.2f, 0}, {0, 60}, {200, 76}), b.art_.button_green, "ABOUT",
             [&pages] { pages.BT_About_Open(); }, 24);
    b.button(box, "BT_Reset", at({0.5f, 0}, {0, 60}, {240, 76}), b.art_.button_red, "RESET PROGRESS",
             [&pages] { pages.BT_Reset_Open(); }, 20);
    b.button(box, "BT_Desktop_Close", at({0.8f, 0}, {0, 60}, {200, 76}), b.art_.button_orange, "BACK",
             [&pages] { pages.BT_Desktop_Close(); }, 24);
    desktop.set_active(false);

    Object& about = b.screen(canvas, "About_Obj", true);
    pages.About_Obj = &about;
    Object& abox = b.frame(b.content(about), "Frame", {760, 520}, b.art_.panel);
    b.label(abox, "Title", at({0.5f, 1}, {0, -55}, {600, 70}), "ABOUT", 52, kMenuGold, true);
    const std::string product(engine::app_info::kProductName), version(engine::app_info::kVersion);
    b.label(abox, "Version", at({0.5f, 1}, {0, -122}, {680, 40}), product + " " + version, 30, kMenuWhite, true);
    b.label(abox, "Licence", at({0.5f, 1}, {0, -160}, {680, 32}),
            "(c) " + std::string(engine::app_info::kCompanyName) + ", under the " + std::string(kGameLicence), 20);
    b.label(abox, "Made_With", at({0.5f, 1}, {0, -194}, {680, 30}), "Made with:", 20, kMenuGold, true);
    const auto notices = third_party_notices();
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        auto& line = b.label(abox, ("Notice_" + std::to_string(i)).c_str(),
                             at({0.5f, 1}, {-170 + 340 * col, -224 - 28 * row}, {330, 28}),
                             std::string(notices[i].name) + ": " + std::string(notices[i].shown), 17);
        line.set_align(engine::TextAlign::Center);
    }
    b.label(abox, "Notices_File", at({0.5f, 0}, {0, 118}, {680, 26}),
            "Full notices: " + std::string(kNoticesFile), 16);
    b.button(abox, "BT_About_Close", at({0.5f, 0}, {0, 60}, {200, 76}), b.art_.button_orange, "BACK",
             [&pages] { pages.BT_About_Close(); }, 24);
    about.set_active(false);

    Object& reset = b.screen(canvas, "Reset_Obj", true);
    pages.Reset_Obj = &reset;
    Object& rbox = b.frame(b.content(reset), "Frame", {640, 380}, b.art_.dialog);
    b.label(rbox, "Title", at({0.5f, 1}, {0, -55}, {560, 60}), "RESET PROGRESS?", 40, kMenuGold, true);
    b.label(rbox, "Message", at({0.5f, 0.6f}, {}, {580, 40}), "Coins, levels and purchases go back", 26);
    b.label(rbox, "Message2", at({0.5f, 0.6f}, {0, -36}, {580, 40}), "to a first launch. Settings stay.", 26);
    b.button(rbox, "BT_Reset_YES", at({0.28f, 0}, {0, 70}, {220, 76}), b.art_.button_red, "RESET",
             [&pages] { pages.BT_Reset_YES(); });
    b.button(rbox, "BT_Reset_NO", at({0.72f, 0}, {0, 70}, {220, 76}), b.art_.button_green, "KEEP",
             [&pages] { pages.BT_Reset_NO(); });
    reset.set_active(false);
}

}  // namespace content
