#pragma once
// While a window is open, the world's share text goes to the system clipboard and its web
// addresses to the desktop's browser, both through the window driver; headless runs keep
// the clipboard model and only log addresses.

namespace engine {
class World;
}

namespace app {

class DesktopLink {
public:
    explicit DesktopLink(engine::World& world);
    ~DesktopLink();
    DesktopLink(const DesktopLink&) = delete;
    DesktopLink& operator=(const DesktopLink&) = delete;

private:
    engine::World& world_;
};

}  // namespace app
