// The clipboard model.
#include "platform/android/clipboard.hpp"

namespace android {

// Keeps one text and a write count under a mutex and offers each new text to the installed writer.
bool Clipboard::set_text(std::string text) {
    SystemWriter w;
    {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
        ++revision_;
        w = writer_;
    }
    // Runs on a copy with the mutex released, because text() locks it again and std::mutex is not
    // recursive.
    return w ? w(this->text()) : true;
}

std::string Clipboard::text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

std::uint64_t Clipboard::revision() const {
    std::lock_guard lock(mutex_);
    return revision_;
}

void Clipboard::set_system_writer(SystemWriter w) {
    std::lock_guard lock(mutex_);
    writer_ = std::move(w);
}

void Clipboard::clear() {
    std::lock_guard lock(mutex_);
    text_.clear();
    revision_ = 0;
}

}  // namespace android
