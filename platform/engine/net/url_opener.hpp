#pragma once
// Opening a web address (store pages). Each world has a UrlLauncher (a world service) that logs
// every address and hands the openable ones to its opener. A fresh launcher has no opener, so a
// test world never starts a browser; a windowed run puts in the window driver's opener.

#include <memory>
#include <mutex>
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
// Percent-encodes what a browser would not take as it stands (spaces, quotes, non-ASCII).
std::string encode_url(std::string_view url);

class UrlLauncher {
public:
    // Logs "Open URL: <url>", then hands an openable address to the opener, and logs when the
    // opener could not show it. Any thread.
    void open(std::string_view url);
    // Replaces the opener; null leaves only the log line. Returns the previous one.
    std::unique_ptr<UrlOpener> set_opener(std::unique_ptr<UrlOpener> opener);

private:
    std::mutex mutex_;
    std::unique_ptr<UrlOpener> opener_;
};

}  // namespace engine
