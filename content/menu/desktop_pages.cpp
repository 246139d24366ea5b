// The desktop page, the about screen and the reset confirmation: their bindings to the desktop
// pages' controller (the pages themselves are in content/screens/data/menu.toml) and the notices.
#include "content/menu/desktop_pages.hpp"

#include <string>

#include "content/menu/about_notices.hpp"
#include "content/screens/screen_builder.hpp"
#include "game/front_end/DesktopPages.hpp"
#include "game/front_end/SettingToggle.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace content {

namespace {

using engine::Object;

// The desktop page's switches, each on one key of the preference store.
struct Toggle {
    const char* name;
    game::keys::Key key;
    // True when the key records the setting as off, as VSYNC_OFF does, so the switch has to read
    // and write it the other way round.
    bool stores_off;
};
constexpr Toggle kToggles[] = {
    {"BT_Fullscreen", game::keys::WINDOW_FULLSCREEN, false},
    {"BT_Vsync", game::keys::VSYNC_OFF, true},
    {"BT_Frame_Counter", game::keys::FRAME_COUNTER, false},
};

}  // namespace

// The handlers keep a reference to the controller, so it must outlive the buttons that call them.
// The names here must match the ones the screen file uses.
void bind_desktop_pages(ScreenBindings& bind, game::DesktopPages& pages) {
    using D = game::DesktopPages;
    const std::pair<const char*, void (D::*)()> handlers[] = {
        {"BT_Desktop_Open", &D::BT_Desktop_Open}, {"BT_About_Open", &D::BT_About_Open},
        {"BT_Reset_Open", &D::BT_Reset_Open},     {"BT_Desktop_Close", &D::BT_Desktop_Close},
        {"BT_About_Close", &D::BT_About_Close},   {"BT_Reset_YES", &D::BT_Reset_YES},
        {"BT_Reset_NO", &D::BT_Reset_NO},
    };
    // The method pointer is copied into each closure, because the table it comes from is a local
    // that ends with this function.
    for (const auto& [name, m] : handlers) bind.handler(name, [&pages, method = m] { (pages.*method)(); });
    bind.field("Desktop_Obj", pages.Desktop_Obj);
    bind.field("About_Obj", pages.About_Obj);
    bind.field("Reset_Obj", pages.Reset_Obj);
    for (const Toggle& toggle : kToggles)
        bind.setter(toggle.name, kinds_holding<engine::Button>(), [toggle](Object& o, const ScreenIndex&) {
            auto& t = o.add_component<game::SettingToggle>();
            t.key = std::string(toggle.key);
            // The caption comes before the name, which is taken from its text; a button without a
            // caption goes by its name in the table instead.
            t.caption = button_caption(o);
            t.name = t.caption ? t.caption->text() : toggle.name;
            t.stores_off = toggle.stores_off;
            // Captures the toggle component by reference; it sits on the same object as the button
            // that calls it.
            o.get_component<engine::Button>()->add_on_click([&t] { t.pressed(); });
        });
    // Each text is put together now and moved into its setter, which then owns it.
    const auto text = [&bind](const char* name, std::string value) {
        bind.setter(name, kinds_holding<engine::Text>(), [value = std::move(value)](Object& o, const ScreenIndex&) {
            o.get_component<engine::Text>()->set_text(value);
        });
    };
    text("Version", std::string(engine::app_info::kProductName) + " " + std::string(engine::app_info::kVersion));
    text("Licence", "(c) " + std::string(engine::app_info::kCompanyName) + ", under the " + std::string(kGameLicence));
    text("Notices_File", "Full notices: " + std::string(kNoticesFile));
}

// The libraries' notices on the about screen, two to a row from the top down, under "Made with:".
void add_about_notices(engine::World& w, Object& about_frame) {
    const auto notices = third_party_notices();
    // The rows are placed relative to this heading, so the frame must already hold its Made_With
    // text when the notices are added.
    const engine::Text* made_with = about_frame.find_child("Made_With")->get_component<engine::Text>();
    const engine::UiRect first = made_with->rect();
    for (std::size_t i = 0; i < notices.size(); ++i) {
        // Even entries go in the left column and odd ones in the right: i = 5 gives column 1, row
        // 2.
        const float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        engine::UiRect r = engine::UiRect::at(first.anchor_min, {}, {330, 28});
        // Columns sit 170 to either side of the heading and rows are 28 apart. Entry 5 lands at
        // +170, -86, and the twelfth entry, in row 5, at -170 vertically. A width of 330 in steps
        // of 340 leaves a gap of 10 between the columns.
        r.anchored_position = first.anchored_position + engine::Vec2{-170 + 340 * col, -30 - 28 * row};
        auto& line = engine::layout::widget<engine::Text>(
            w, "Notice_" + std::to_string(i), &about_frame, r,
            std::string(notices[i].name) + ": " + std::string(notices[i].shown), 17);
        line.set_color({1, 1, 1, 1});
        line.set_receives_touches(false);
        line.set_align(engine::TextAlign::Center);
    }
}

}  // namespace content
