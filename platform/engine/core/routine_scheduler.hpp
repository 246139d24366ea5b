#pragma once
// Runs the started routines once per frame, after the frame step of the components.

#include <memory>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/routine.hpp"

namespace engine {

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step now; later steps resume in tick().
    RoutineHandle start(Component& owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stop_all(const Component& owner);
    // Resumes every routine whose wait has ended, then drops finished ones.
    void tick();
    std::size_t running_count() const;

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        std::shared_ptr<RoutineControl> control;
        bool running_now = false;
    };
    void resume(Entry& e);
    void sweep();

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
};

}  // namespace engine
