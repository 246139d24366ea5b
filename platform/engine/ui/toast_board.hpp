#pragma once
// Short messages shown over everything for a few seconds ("toasts"). Each world has its own board
// (a world service) that its renderer shows. Any thread may post one (the phone's interface
// thread does); the renderer shows the oldest one still due. A poster taken from the board keeps
// its queue alive, so a thread that outlives the board's world posts into nothing harmful.

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class ToastBoard {
    struct Queue;

public:
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;

    // Posts to one board's queue; cheap to copy, safe to keep on another thread.
    class Poster {
    public:
        void post(std::string text, float seconds = kShortSeconds) const;

    private:
        friend class ToastBoard;
        explicit Poster(std::shared_ptr<Queue> q) : queue_(std::move(q)) {}
        std::shared_ptr<Queue> queue_;
    };

    void post(std::string text, float seconds = kShortSeconds);
    Poster poster() const { return Poster(queue_); }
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
    struct Queue {
        std::mutex mutex;
        std::deque<Entry> entries;
    };
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace engine
