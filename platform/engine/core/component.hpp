#pragma once
// Base of every behaviour attached to an object; the engine calls its life-cycle steps.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/core/ref.hpp"
#include "platform/engine/core/routine.hpp"

namespace engine {

class Object;
class World;
class Time;
class PreferenceStore;
class Collider;
struct Collision;

// Numbers the component types the world keeps lists of.
std::size_t next_list_id();
template <class T>
std::size_t list_id_of() {
    static const std::size_t id = next_list_id();
    return id;
}
inline constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    // What weak references to this component watch.
    const LifeToken& life_token() const { return life_; }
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

    // Timed routines owned by this component. A component whose object is being destroyed
    // starts none: the routine is dropped and an empty handle returned.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(const RoutineHandle& handle);
    void stop_all_routines();

    // Runs f behind the world's error guard, named as this component's `step`: an escaping error
    // is logged and the game goes on. Widgets run their handlers this way.
    void run_guarded(const char* step, const std::function<void()>& f);

    // Shorthands for what nearly every component reads.
    const Time& time() const;
    PreferenceStore& prefs() const;
    // An active object by name, or null.
    Object* find(std::string_view name) const;

    // Life cycle. Everything is optional. The frame steps a type does not have note so the first
    // time they run, and the frame passes the component by from then on; an override need not
    // (and should not) call them.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() { lacks(kNoUpdate); }
    virtual void late_update() { lacks(kNoLateUpdate); }
    virtual void fixed_update() { lacks(kNoFixedUpdate); }
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}
    virtual void on_destroy() {}

protected:
    Component() = default;

    // Types the frame gathers (renderers, lights, cameras, widgets...) call this in their
    // constructor with themselves as `Listed`: the world then keeps a list of the live ones,
    // read with World::live<Listed>(), so inactive objects cost the frame nothing.
    template <class Listed>
    void list_by_type();

private:
    friend class Object;
    friend class World;
    LifeToken life_;
    Object* object_ = nullptr;
    // The world's list this type is kept in, and the place in it while live.
    std::size_t list_id_ = kNotListed;
    std::size_t list_index_ = 0;
    bool listed_ = false;
    // Place in the world's execution-ordered component list.
    std::size_t order_index_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // on_enable has run and on_disable has not since.
    bool live_ = false;
    // The frame steps this type does not have.
    static constexpr std::uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    std::uint8_t no_steps_ = 0;
    // Notes a frame step this type does not have, and tells the world its lists of who has which
    // step can now leave this one out.
    void lacks(std::uint8_t step);
};

template <class Listed>
void Component::list_by_type() {
    static_assert(std::is_base_of_v<Component, Listed>);
    list_id_ = list_id_of<Listed>();
}

}  // namespace engine
