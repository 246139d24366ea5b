#pragma once
// The running game: its objects, the frame loop and the services components reach.
//
// One frame, in order:
//   1. time advances by the clock's frame length;
//   2. new components wake, then components that have not started yet start (by execution order);
//   3. fixed physics steps catch up with game time: component physics steps, the physics world,
//      then the trigger and collision callbacks gathered during the step;
//   4. frame steps, by execution order;
//   5. timed routines whose waits have ended resume;
//   6. late frame steps (cameras follow what moved);
//   7. audio advances; frame observers (the renderer) run;
//   8. end of frame: destroyed objects go, a requested scene replaces the current one, and the
//      preference store writes what changed in this frame.
// An error escaping a component's step is logged with its object's and component's names; the
// frame goes on.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/log.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/random.hpp"
#include "platform/engine/core/routine_scheduler.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace engine {

class PreferenceStore;
class AudioSystem;
class SceneManager;
class TemplateRegistry;
class Input;

// Fixed-rate simulation plugged into step 3 of the frame (the physics world).
class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    virtual void step(float fixed_dt) = 0;
    // Delivers the trigger and collision entries found during the last step.
    virtual void deliver_events() = 0;
};

// Runs after the frame's late steps: the renderer, the frame-time report.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void after_frame(World& world) = 0;
};

class World {
public:
    World(PreferenceStore& prefs, std::unique_ptr<Clock> clock, std::uint64_t seed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() const { return debug_log(); }
    PreferenceStore& prefs() const { return prefs_; }
    AudioSystem& audio() { return *audio_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateRegistry& templates() { return *templates_; }
    Input& input() { return *input_; }
    RoutineScheduler& routines() { return routines_; }
    RenderSettings& render_settings() { return render_settings_; }
    void set_clock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    void set_physics(PhysicsStepper* physics) { physics_ = physics; }
    PhysicsStepper* physics() const { return physics_; }
    void add_observer(FrameObserver* o) { observers_.push_back(o); }
    void remove_observer(FrameObserver* o);

    // Objects.
    Object& create_object(std::string name, Object* parent = nullptr);
    // The first active object with this name, or null. Objects being destroyed are not found.
    Object* find(std::string_view name) const;
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    std::vector<T*> find_all_components() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->destroying_ && o->active_in_hierarchy())
                for (auto& c : o->components_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Removes the object and its children at the end of the frame.
    void destroy(Object& object);
    std::size_t object_count() const { return objects_.size(); }
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // Runs the wake (and enable) step of components added since the last call.
    void wake_pending();

    // One whole frame.
    void step_frame();

    // App events, as the window or the device reports them.
    void pause_app(bool paused);
    // The game asks to quit; the runner ends the app after the current frame.
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // Tells every component the app is quitting and stores the saved game for good.
    void quit_app();
    // Keeps the screen on (-1) or lets it sleep after a number of seconds.
    void set_sleep_timeout(int seconds) { sleep_timeout_ = seconds; }
    int sleep_timeout() const { return sleep_timeout_; }

    // The last error logged from a component, for the headless runner's report.
    const std::string& last_error() const { return last_error_; }

    // Calls one step of a component; an escaping error is logged and the game goes on.
    template <class F>
    void invoke(Component& c, const char* step, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            report_error(c, step, e.what());
        } catch (...) {
            report_error(c, step, "unknown error");
        }
    }
    void report_error(const Component& c, std::string_view step, std::string_view what);

    // Called by the scene manager: removes every object not kept across scene loads.
    void clear_scene();

private:
    friend class Object;
    friend class Component;
    void register_component(Component& c);
    void start_pending();
    void run_fixed_steps();
    void for_each_live(const char* step, void (Component::*fn)());
    void sort_if_needed();
    void destroy_now(Object& o);
    void end_of_frame();
    void enable(Component& c);
    void disable(Component& c);

    PreferenceStore& prefs_;
    std::unique_ptr<Clock> clock_;
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TemplateRegistry> templates_;
    std::unique_ptr<Input> input_;
    RenderSettings render_settings_;
    PhysicsStepper* physics_ = nullptr;
    std::vector<FrameObserver*> observers_;

    std::vector<std::unique_ptr<Object>> objects_;
    // Every attached component, kept sorted by execution order (stable).
    std::vector<Component*> components_;
    std::vector<Component*> to_wake_;
    std::vector<Component*> to_start_;
    bool order_dirty_ = false;
    bool has_destroys_ = false;
    double fixed_accumulator_ = 0;
    bool quit_requested_ = false;
    int sleep_timeout_ = 0;
    std::string last_error_;
};

}  // namespace engine
