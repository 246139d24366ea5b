#pragma once
// Timed routines: C++20 coroutines that wait seconds of game time and resume between frames.
//
//   engine::Routine Blink() {
//       co_await engine::wait_seconds(0.5f);
//       ...
//   }
//   auto handle = start_routine(Blink());
//
// A routine runs its first step at once, inside start_routine, up to its first wait. A wait of
// s seconds ends on the first frame whose game time is at least s later than when the wait began,
// and never in the frame it began. Routines end with their object (destroyed or deactivated).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>

namespace engine {

class World;

// Raised by operations a routine object does not offer (a restart).
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// State shared by a routine, its handle and the scheduler.
struct RoutineControl {
    // 0 at creation, +1 for every wait that has ended, -1 once finished or stopped.
    int step = 0;
    bool stop_requested = false;
};

struct WaitSeconds {
    float seconds;
};
struct NextFrame {};

inline WaitSeconds wait_seconds(float seconds) {
    return {seconds};
}
inline NextFrame next_frame() {
    return {};
}

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineControl> control = std::make_shared<RoutineControl>();
        World* world = nullptr;
        double resume_at = 0;
        std::int64_t suspended_in_frame = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type& promise;
            float seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds w) { return {*this, w.seconds}; }
        Awaiter await_transform(NextFrame) { return {*this, 0.0f}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_), control_(std::move(o.control_)) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // The routine's step number: 0 at creation, -1 when finished.
    int state() const { return control_ ? control_->step : -1; }
    // Routines run forward only.
    [[noreturn]] void reset() const { throw NotSupportedError("A routine cannot be restarted"); }

    // Hands the coroutine to the scheduler.
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    const std::shared_ptr<RoutineControl>& control() const { return control_; }

private:
    explicit Routine(Handle h) : h_(h), control_(h.promise().control) {}
    Handle h_;
    std::shared_ptr<RoutineControl> control_;
};

// Names one running routine instance; stopping it stops exactly that instance.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineControl> c) : control_(std::move(c)) {}
    bool running() const { return control_ && control_->step >= 0 && !control_->stop_requested; }
    int step() const { return control_ ? control_->step : -1; }
    explicit operator bool() const { return control_ != nullptr; }
    bool operator==(const RoutineHandle& o) const { return control_ == o.control_; }
    RoutineControl* control() const { return control_.get(); }

private:
    std::shared_ptr<RoutineControl> control_;
};

}  // namespace engine
