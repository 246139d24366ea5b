// Opening the window and its OpenGL context.
#include "platform/drivers/sdl/sdl_window.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace drivers::sdl {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& s, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Game controllers and the tilt sensor; their absence is no error.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#ifdef __EMSCRIPTEN__
    // In the browser: OpenGL ES 3.0, which is WebGL 2, on a canvas that follows the page and its pixel ratio.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // An opaque canvas (no alpha): the browser copies it to the screen instead of blending it over the page,
    // which on a software renderer halves the menu's frame time. The multisampled scene is resolved onto it,
    // which ES allows only between one format: the scene is RGB8 too (drivers/gl/gl_api.hpp).
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        return nullptr;
    }
#endif
    w->fullscreen_ = s.fullscreen;
    w->set_vsync(s.vsync);
    SDL_SetWindowMinimumSize(w->window_, 160, 120);
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and the subsystems last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

engine::Vec2 SdlWindow::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 SdlWindow::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::set_vsync(bool on) {
    // Adaptive vsync first, then plain; some displays offer neither.
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // A non-zero result means adaptive vsync was refused. The result of the second call is
    // ignored, so a display without vsync still opens.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void SdlWindow::set_fullscreen(bool on) {
    // The flag changes only when SDL reports success, so toggle_fullscreen never flips from a
    // state that was not reached.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlWindow::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::set_icon(const engine::Texture& picture) {
    const engine::Texture& p = picture.ready();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.rgba.data()), p.width, p.height,
                                                        32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void SdlWindow::set_sleep_timeout(int seconds) {
    if (seconds == sleep_timeout_) return;
    sleep_timeout_ = seconds;
    if (seconds == -1)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

std::string SdlWindow::renderer_name() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, from which a std::string must not be built.
    return r ? r : "unknown";
}

}  // namespace drivers::sdl
