// The toast queue.
#include "platform/engine/ui/toast_board.hpp"

namespace engine {

void ToastBoard::post(std::string text, float seconds) {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(text), seconds});
}

void ToastBoard::advance(float seconds) {
    std::lock_guard lock(mutex_);
    while (!queue_.empty() && seconds > 0) {
        Entry& e = queue_.front();
        if (e.remaining > seconds) {
            e.remaining -= seconds;
            return;
        }
        seconds -= e.remaining;
        queue_.pop_front();
    }
}

std::optional<std::string> ToastBoard::current() const {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    return queue_.front().text;
}

std::size_t ToastBoard::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void ToastBoard::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

ToastBoard& toasts() {
    static ToastBoard board;
    return board;
}

}  // namespace engine
