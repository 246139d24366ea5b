#pragma once
// Hands an address to the desktop's URL opener (xdg-open) as its own argument, never through a
// shell, and reaps the process in the background.

#include <string>

#include "platform/engine/net/url_opener.hpp"

namespace engine {

class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
    // Percent-encodes what a browser would not take as it stands (spaces, quotes, non-ASCII).
    static std::string encode(const std::string& url);
};

}  // namespace engine
