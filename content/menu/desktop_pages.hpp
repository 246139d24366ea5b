#pragma once
// The settings a desktop player expects, on a page of their own behind the settings' MORE button:
// fullscreen, vsync and the frame counter (each an on/off key the window applies), the about
// screen (version, licence, the libraries' notices), and a progress reset behind a confirmation.
// Their controller is game::DesktopPages (game/front_end/DesktopPages.hpp).

namespace engine {
class Object;
}

namespace content {

class MenuBuilder;

// Builds the three pages over the menu's canvas and the MORE button in the settings' frame.
void build_desktop_pages(MenuBuilder& b, engine::Object& canvas, engine::Object& settings,
                         engine::Object& settings_box);

}  // namespace content
