// Resumes waiting routines once a frame and drops those that ended or lost their owner.
#include "platform/engine/core/routine_scheduler.hpp"

#include <algorithm>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

namespace {
// Frame times add up in floating point; a wait that is due within this margin is due.
constexpr double kWaitSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    auto control = routine.control();
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().world = &world_;
    entries_.push_back(std::make_unique<Entry>(Entry{h, Ref<Component>(owner), control}));
    Entry* e = entries_.back().get();
    resume(*e);
    return RoutineHandle(control);
}

void RoutineScheduler::resume(Entry& e) {
    e.running_now = true;
    ++depth_;
    e.handle.resume();
    --depth_;
    e.running_now = false;
    auto& p = e.handle.promise();
    if (p.error) {
        std::exception_ptr err = p.error;
        p.error = nullptr;
        if (Component* owner = e.owner) world_.invoke(*owner, "routine", [&] { std::rethrow_exception(err); });
        e.control->step = -1;
    } else if (e.handle.done()) {
        e.control->step = -1;
    }
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (auto* c = handle.control()) c->stop_requested = true;
}

void RoutineScheduler::stop_all(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner.get() == &owner) e->control->stop_requested = true;
}

void RoutineScheduler::tick() {
    const Time& t = world_.time();
    // Routines started during this pass are appended and wait at least until the next frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.control->stop_requested || e.control->step < 0 || e.handle.done()) continue;
        // An owner that is gone takes its routines with it, whatever path removed it.
        if (!e.owner) {
            e.control->stop_requested = true;
            continue;
        }
        auto& p = e.handle.promise();
        if (t.frame_count() <= p.suspended_in_frame) continue;
        if (t.time() + kWaitSlack < p.resume_at) continue;
        ++e.control->step;
        resume(e);
    }
    sweep();
}

void RoutineScheduler::sweep() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        bool over = e->control->stop_requested || e->control->step < 0 || e->handle.done();
        if (over && !e->running_now) {
            e->control->step = -1;
            e->handle.destroy();
            return true;
        }
        return false;
    });
}

std::size_t RoutineScheduler::running_count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->control->stop_requested && e->control->step >= 0;
    }));
}

}  // namespace engine
