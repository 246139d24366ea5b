#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, vsync where the
// display offers it, and a fullscreen toggle.

#include <memory>
#include <string>

#include "platform/engine/core/math.hpp"
#include "platform/engine/render/texture.hpp"

struct SDL_Window;

namespace drivers::sdl {

struct WindowSettings {
    std::string title = "Drift Garage";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests draw without showing the window
};

class SdlWindow {
public:
    // Opens the window; null (with the reason in `error`) when it cannot.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Pixels of the drawable area, and of the window as the mouse reports it.
    engine::Vec2 drawable_size() const;
    engine::Vec2 window_size() const;
    void swap();
    void set_vsync(bool on);
    bool fullscreen() const { return fullscreen_; }
    void set_fullscreen(bool on);
    void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
    void set_title(const std::string& title);
    // The picture the desktop shows for the window (task bar, switcher); RGBA.
    void set_icon(const engine::Texture& picture);
    // -1 keeps the screen awake; anything else lets the screen saver run.
    void set_sleep_timeout(int seconds);
    // What the graphics driver says it is ("llvmpipe", ...), for the log.
    std::string renderer_name() const;

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    int sleep_timeout_ = 0;
};

}  // namespace drivers::sdl
