// Probing the video system without opening a window.
#include "platform/drivers/sdl/display.hpp"

#include <SDL.h>

#include <cstdlib>

namespace drivers::sdl {

bool display_available() {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Without a display server SDL may still find a console driver; the game wants a desktop.
    if (!(forced && *forced) && !(x11 && *x11) && !(wayland && *wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace drivers::sdl
