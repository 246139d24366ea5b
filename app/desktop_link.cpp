// Connecting the world's clipboard and address launcher to the desktop.
#include "app/desktop_link.hpp"

#include <memory>

#include "content/pictures/app_icon.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/drivers/sdl/sdl_desktop.hpp"
#include "platform/drivers/sdl/sdl_window.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/net/url_opener.hpp"

namespace app {

// Hooks the world's address launcher and clipboard up to the desktop for as long as this object
// lives. The constructor installs the opener and the writer, and the destructor takes both out
// again through the kept reference, so the world must outlive this object.
DesktopLink::DesktopLink(engine::World& world, drivers::sdl::SdlWindow& window) : world_(world) {
    window.set_icon(*content::paint_app_icon(64));
    world.service<engine::UrlLauncher>().set_opener(std::make_unique<drivers::sdl::SdlUrlOpener>());
    world.service<android::AndroidRuntime>().clipboard().set_system_writer(drivers::sdl::set_clipboard_text);
}

DesktopLink::~DesktopLink() {
    world_.service<engine::UrlLauncher>().set_opener(nullptr);
    world_.service<android::AndroidRuntime>().clipboard().set_system_writer(nullptr);
}

}  // namespace app
