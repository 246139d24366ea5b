#pragma once
// Short messages shown over everything for a few seconds ("toasts"). Any thread may post one
// (the phone's interface thread does); the renderer shows the oldest one still due.

#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class ToastBoard {
public:
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;

    void post(std::string text, float seconds = kShortSeconds);
    // Moves the shown toast on by real seconds; the next one follows when it has run out.
    void advance(float seconds);
    // The toast on screen now, if any.
    std::optional<std::string> current() const;
    std::size_t pending() const;
    void clear();

private:
    struct Entry {
        std::string text;
        float remaining;
    };
    mutable std::mutex mutex_;
    std::deque<Entry> queue_;
};

// The board the game's toasts go to.
ToastBoard& toasts();

}  // namespace engine
