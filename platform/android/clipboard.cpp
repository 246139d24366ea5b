// The clipboard model.
#include "platform/android/clipboard.hpp"

namespace android {

// Keeps one text and a write count under a mutex. A write copies the listener out and calls it
// after unlocking, so the listener can call back into the clipboard without deadlocking.
void Clipboard::set_text(std::string text) {
    Listener l;
    {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
        ++revision_;
        l = listener_;
    }
    if (l) l(this->text());
}

std::string Clipboard::text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

std::uint64_t Clipboard::revision() const {
    std::lock_guard lock(mutex_);
    return revision_;
}

void Clipboard::set_listener(Listener l) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(l);
}

void Clipboard::clear() {
    std::lock_guard lock(mutex_);
    text_.clear();
    revision_ = 0;
}

}  // namespace android
