// The component base: enabling, routines, the error guard for handlers and the type name in logs.
#include "platform/engine/core/component.hpp"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/core/world.hpp"

namespace engine {

// Passes a component's requests on to its world, keeping only a few flags here. The world is
// reached through object_, which Object::attach sets before registering the component, so these
// calls need an attached component; run_guarded alone copes without one. Base frame steps end in
// lacks(), which records the missing step and has the world's step lists renewed.
void Component::lacks(std::uint8_t step) {
    no_steps_ |= step;
    object().world().step_places_out_of_date();
}

// Numbers run 0, 1, 2 and on; list_id_of keeps one in a static per type, and the atomic keeps them
// distinct across threads.
std::size_t next_list_id() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World& Component::world() const {
    return object_->world();
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Under an inactive object only the flag changes; Object::refresh_activity reads it on
    // activation.
    if (!object_->active_in_hierarchy()) return;
    // Before waking, the component only joins or leaves its type's list.
    if (!awoken_) {
        world().set_listed(*this, on);
        return;
    }
    if (on)
        world().enable(*this);
    else
        world().disable(*this);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !object_->destroying() && object_->active_in_hierarchy();
}

std::string Component::type_name() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && name ? name.get() : mangled;
    // Drop the namespace: the log line already names the object.
    auto colon = s.rfind("::");
    // "engine::Component" has its last "::" at 6, so the text from 8 on, "Component", is returned.
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

RoutineHandle Component::start_routine(Routine routine) {
    if (object_->destroying()) {
        // The routine would outlive its owner; its coroutine frame is freed unrun.
        world().log().line("Routine not started on " + object_->name() + " / " + type_name() +
                           ": it is being destroyed");
        return {};
    }
    return world().routines().start(*this, std::move(routine));
}

void Component::stop_routine(const RoutineHandle& handle) {
    world().routines().stop(handle);
}

void Component::stop_all_routines() {
    world().routines().stop_all(*this);
}

void Component::run_guarded(const char* step, const std::function<void()>& f) {
    if (!f) return;
    // Without an object there is no world to guard the call, so an error from f reaches the
    // caller.
    if (object_)
        world().invoke(*this, step, f);
    else
        f();
}

const Time& Component::time() const {
    return world().time();
}

PreferenceStore& Component::prefs() const {
    return world().prefs();
}

Object* Component::find(std::string_view name) const {
    return world().find(name);
}

}  // namespace engine
