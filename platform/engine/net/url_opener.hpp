#pragma once
// Opening a web address (store pages). The window driver may install its own opener; the
// default hands http and https addresses to the desktop's opener, and headless runs only log.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Shows the page; returns whether it was handed on.
    virtual bool open(const std::string& url) = 0;
};

// Only http:// and https:// addresses without control characters are opened. Spaces may
// appear (a company name goes into the developer page's address as configured).
bool is_openable_url(std::string_view url);

// Logs "Open URL: <url>", then hands an openable address to the installed opener.
void open_url(std::string_view url);

// Replaces the opener; null leaves only the log line. Returns the previous one.
std::unique_ptr<UrlOpener> set_url_opener(std::unique_ptr<UrlOpener> opener);

}  // namespace engine
