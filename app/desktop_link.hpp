#pragma once
// While a window is open, it shows the game's icon, the world's share text goes to the system
// clipboard and its web addresses to the desktop's browser, all through the window driver;
// headless runs keep the clipboard model and only log addresses.

namespace engine {
class World;
}
namespace drivers::sdl {
class SdlWindow;
}

namespace app {

class DesktopLink {
public:
    // Also gives the window the game's icon.
    DesktopLink(engine::World& world, drivers::sdl::SdlWindow& window);
    ~DesktopLink();
    DesktopLink(const DesktopLink&) = delete;
    DesktopLink& operator=(const DesktopLink&) = delete;

private:
    engine::World& world_;
};

}  // namespace app
