#pragma once
// Base of every behaviour attached to an object; the engine calls its life-cycle steps.

#include <string>
#include <string_view>

#include "platform/engine/core/routine.hpp"

namespace engine {

class Object;
class World;
class Time;
class PreferenceStore;
class Collider;
struct Collision;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled and its object active in the hierarchy: the engine calls its steps.
    bool is_active_and_enabled() const;

    // Start order among components that start in the same frame, and frame-step order:
    // lower runs first. Components of one type share an order.
    virtual int execution_order() const { return 0; }
    // Shown in error log lines; defaults to the demangled class name.
    virtual std::string type_name() const;

    // Timed routines owned by this component.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(const RoutineHandle& handle);
    void stop_all_routines();

    // Shorthands for what nearly every component reads.
    const Time& time() const;
    PreferenceStore& prefs() const;
    // An active object by name, or null.
    Object* find(std::string_view name) const;

    // Life cycle. Everything is optional.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void fixed_update() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}
    virtual void on_destroy() {}

protected:
    Component() = default;

private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // on_enable has run and on_disable has not since.
    bool live_ = false;
};

}  // namespace engine
