#pragma once
// The device clipboard, one per phone framework (AndroidRuntime::clipboard()). The share intent
// writes it on the desktop; a window driver mirrors it to the system clipboard by installing a
// listener (called on the thread that wrote the text) or by watching the revision.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace android {

class Clipboard {
public:
    using Listener = std::function<void(const std::string&)>;

    void set_text(std::string text);
    std::string text() const;
    // Goes up by one with each write.
    std::uint64_t revision() const;
    void set_listener(Listener l);
    void clear();

private:
    mutable std::mutex mutex_;
    std::string text_;
    std::uint64_t revision_ = 0;
    Listener listener_;
};

}  // namespace android
