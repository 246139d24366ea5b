// Routine objects and their handles.
#include "platform/engine/core/routine.hpp"

#include "platform/engine/core/world.hpp"

namespace engine {

void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
    const Time& t = promise.world->time();
    // A next_frame() wait passes 0 seconds, so it is due at once and only the frame number below
    // holds it back.
    promise.resume_at = t.time() + static_cast<double>(seconds);
    promise.suspended_in_frame = t.frame_count();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // After release() h_ is empty, so a coroutine handed to the scheduler isn't destroyed
        // here.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
        control_ = std::move(o.control_);
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

}  // namespace engine
