#pragma once
// The settings a desktop player expects, on a page of their own behind the settings' MORE button:
// fullscreen, vsync and the frame counter (each an on/off key the window applies), the about
// screen (version, licence, the libraries' notices), and a progress reset behind a confirmation.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
}
namespace game {
class Splash;
}

namespace content {

class MenuBuilder;

class DesktopPages : public engine::Component {
public:
    engine::Ref<game::Splash> menu;
    engine::Ref<engine::Object> Settings_Obj, Desktop_Obj, About_Obj, Reset_Obj;

    void BT_Desktop_Open();
    void BT_Desktop_Close();
    void BT_About_Open();
    void BT_About_Close();
    void BT_Reset_Open();
    void BT_Reset_NO();
    // Resets and opens the menu anew, so every screen shows the first launch's coins and levels.
    void BT_Reset_YES();

private:
    void click();
    void open(engine::Object* page);
};

// Builds the three pages over the menu's canvas and the MORE button in the settings' frame.
void build_desktop_pages(MenuBuilder& b, engine::Object& canvas, engine::Object& settings,
                         engine::Object& settings_box);

}  // namespace content
