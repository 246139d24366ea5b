#pragma once
// The desktop settings page's controller: opens and closes the desktop page, the about screen and
// the progress reset's confirmation over the menu, and resets progress. The pages are built by
// content/menu/desktop_pages.cpp.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
}

namespace game {

class Splash;

class DesktopPages : public engine::Component {
public:
    engine::Ref<Splash> menu;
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

}  // namespace game
