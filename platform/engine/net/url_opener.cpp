// The launcher's opener and the address check.
#include "platform/engine/net/url_opener.hpp"

#include <cctype>
#include <mutex>

#include "platform/engine/core/log.hpp"

namespace engine {

namespace {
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

std::string encode_url(std::string_view url) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // '%' counts as plain, so existing escapes survive and encoding twice changes nothing
        // more.
        const bool plain = u > 0x20 && u < 0x7f && std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
        if (plain) {
            out += c;
        } else {
            // Each byte becomes two hex digits, high half first: a space (0x20) gives %20, and a
            // two-byte UTF-8 letter gives two escapes.
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

void UrlLauncher::open(std::string_view url) {
    debug_log().line("Open URL: " + std::string(url));
    if (!is_openable_url(url)) {
        debug_log().line("Not a web address; not opened");
        return;
    }
    // Held through the opener's call, so `set_opener` cannot take the opener away mid-call; an
    // opener must not call back into this launcher, as the mutex is not recursive.
    std::lock_guard lock(mutex_);
    if (opener_ && !opener_->open(std::string(url))) debug_log().line("The address could not be opened");
}

std::unique_ptr<UrlOpener> UrlLauncher::set_opener(std::unique_ptr<UrlOpener> opener) {
    std::lock_guard lock(mutex_);
    // After the swap the parameter owns the previous opener, which passes to the caller.
    std::swap(opener, opener_);
    return opener;
}

}  // namespace engine
