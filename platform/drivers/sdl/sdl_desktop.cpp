// The system clipboard and the browser, through SDL.
#include "platform/drivers/sdl/sdl_desktop.hpp"

#include <SDL.h>

#include "platform/engine/core/log.hpp"

namespace drivers::sdl {

bool set_clipboard_text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    engine::debug_log().line(std::string("The system clipboard did not take the text: ") + SDL_GetError());
    return false;
}

std::string clipboard_text() {
    if (!SDL_HasClipboardText()) return {};
    // SDL hands over an allocation that the caller must release with SDL_free, so the text is
    // copied into `out` before that.
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}

bool SdlUrlOpener::open(const std::string& url) {
    // The address is checked as given, before encoding; a refused one returns false with no log
    // line here, unlike a failure from SDL.
    if (!engine::is_openable_url(url)) return false;
    if (SDL_OpenURL(engine::encode_url(url).c_str()) == 0) return true;
    engine::debug_log().line(std::string("No browser took the address: ") + SDL_GetError());
    return false;
}

}  // namespace drivers::sdl
