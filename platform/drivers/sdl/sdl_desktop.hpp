#pragma once
// The desktop around the window, through SDL: the system clipboard and the browser that opens web
// addresses. Both need SDL's video part, which an open window has started.

#include <string>

#include "platform/engine/net/url_opener.hpp"

namespace drivers::sdl {

// Puts text on the system clipboard; false (with SDL's reason logged) when it would not take it.
bool set_clipboard_text(const std::string& text);
// What the system clipboard holds as text; empty when it holds none.
std::string clipboard_text();

// Opens web addresses in the desktop's browser (SDL_OpenURL), encoded as a browser takes them.
class SdlUrlOpener final : public engine::UrlOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace drivers::sdl
