// The toast queue.
#include "platform/engine/ui/toast_board.hpp"

namespace engine {

void ToastBoard::Poster::post(std::string text, float seconds) const {
    // Posters on other threads share this queue, so each access to the entries takes its mutex
    // first.
    std::lock_guard lock(queue_->mutex);
    queue_->entries.push_back({std::move(text), seconds});
}

void ToastBoard::post(std::string text, float seconds) {
    poster().post(std::move(text), seconds);
}

void ToastBoard::advance(float seconds) {
    std::lock_guard lock(queue_->mutex);
    auto& q = queue_->entries;
    // One large step can use up several toasts. With 2.0 and 3.5 seconds queued, advancing 2.5
    // removes the first, carries 0.5 over and leaves the second with 3.0. A toast whose time
    // equals the step exactly is removed too.
    while (!q.empty() && seconds > 0) {
        Entry& e = q.front();
        if (e.remaining > seconds) {
            e.remaining -= seconds;
            return;
        }
        seconds -= e.remaining;
        q.pop_front();
    }
}

std::optional<std::string> ToastBoard::current() const {
    std::lock_guard lock(queue_->mutex);
    if (queue_->entries.empty()) return std::nullopt;
    // Returns a copy, as the entry may be popped once the lock is released.
    return queue_->entries.front().text;
}

std::size_t ToastBoard::pending() const {
    std::lock_guard lock(queue_->mutex);
    return queue_->entries.size();
}

void ToastBoard::clear() {
    std::lock_guard lock(queue_->mutex);
    queue_->entries.clear();
}

}  // namespace engine
