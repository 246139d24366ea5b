#pragma once
// The device clipboard, one per phone framework (AndroidRuntime::clipboard()). The share intent
// writes it on the desktop; a window driver puts the text on the system clipboard by installing a
// system writer (called on the thread that wrote the text), which says whether the text got there.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace android {

class Clipboard {
public:
    // Puts the text on the system clipboard; false when the system would not take it.
    using SystemWriter = std::function<bool(const std::string&)>;

    // Keeps the text and hands it to the system writer. Returns whether the text can be pasted:
    // the writer's answer, or true with no writer (then this model is the only clipboard).
    bool set_text(std::string text);
    std::string text() const;
    // Goes up by one with each write.
    std::uint64_t revision() const;
    void set_system_writer(SystemWriter w);
    void clear();

private:
    mutable std::mutex mutex_;
    std::string text_;
    std::uint64_t revision_ = 0;
    SystemWriter writer_;
};

}  // namespace android
