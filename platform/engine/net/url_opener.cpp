// The installed URL opener and the address check.
#include "platform/engine/net/url_opener.hpp"

#include <cctype>
#include <mutex>

#include "platform/engine/core/log.hpp"
#include "platform/engine/net/desktop_url_opener.hpp"

namespace engine {

namespace {
std::mutex& opener_mutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<UrlOpener>& installed() {
    static std::unique_ptr<UrlOpener> opener = std::make_unique<DesktopUrlOpener>();
    return opener;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool is_openable_url(std::string_view url) {
    std::size_t scheme = 0;
    if (starts_with_nocase(url, "https://"))
        scheme = 8;
    else if (starts_with_nocase(url, "http://"))
        scheme = 7;
    else
        return false;
    if (url.size() == scheme) return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

void open_url(std::string_view url) {
    debug_log().line("Open URL: " + std::string(url));
    if (!is_openable_url(url)) {
        debug_log().line("Not a web address; not opened");
        return;
    }
    std::lock_guard lock(opener_mutex());
    if (installed()) installed()->open(std::string(url));
}

std::unique_ptr<UrlOpener> set_url_opener(std::unique_ptr<UrlOpener> opener) {
    std::lock_guard lock(opener_mutex());
    std::swap(opener, installed());
    return opener;
}

}  // namespace engine
