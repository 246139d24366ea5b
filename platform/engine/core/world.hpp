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
// The world's own parts (the audio mixer, the scene loader, the template library, the input state
// and the scene-wide look) are named here only: each is made on first use, above the core, by
// platform/engine/world/world_parts.cpp, and joins the frame at its point (7 and 8 above). The
// core builds on none of them, so they can all build on it.
// An error escaping a component's step is logged with its object's and component's names; the
// frame goes on. The process's error watcher, if one is set, hears every such error too.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/log.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/random.hpp"
#include "platform/engine/core/routine_scheduler.hpp"
#include "platform/engine/core/time.hpp"

namespace engine {

class PreferenceStore;
class AudioSystem;
class SceneManager;
class TemplateRegistry;
class Input;
struct RenderSettings;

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

// The objects of a world, skipping the holes destroyed ones leave.
class ObjectRange {
public:
    using Table = std::vector<std::unique_ptr<Object>>;
    class iterator {
    public:
        iterator(Table::const_iterator at, Table::const_iterator end) : at_(at), end_(end) { skip(); }
        Object* operator*() const { return at_->get(); }
        iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        void skip() {
            while (at_ != end_ && !*at_) ++at_;
        }
        Table::const_iterator at_, end_;
    };
    explicit ObjectRange(const Table& table) : table_(table) {}
    iterator begin() const { return {table_.begin(), table_.end()}; }
    iterator end() const { return {table_.end(), table_.end()}; }

private:
    const Table& table_;
};

// The live components of one listed type.
template <class T>
class LiveRange {
public:
    using List = std::vector<Component*>;
    class iterator {
    public:
        explicit iterator(List::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        List::const_iterator at_;
    };
    explicit LiveRange(const List* list) : list_(list) {}
    iterator begin() const { return iterator(list_ ? list_->begin() : List::const_iterator{}); }
    iterator end() const { return iterator(list_ ? list_->end() : List::const_iterator{}); }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }

private:
    const List* list_;
};

class World {
public:
    // `prefs` is the saved-game store (a PreferenceStore): the world writes what changed at the
    // end of every frame, and writes it through at once when the app pauses or quits.
    template <class Store>
    World(Store& prefs, std::unique_ptr<Clock> clock, std::uint64_t seed)
        : World(prefs, StoreWrites{[&prefs] { prefs.flush(); }, [&prefs] { prefs.flush_sync(); }}, std::move(clock),
                seed) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() const { return debug_log(); }
    PreferenceStore& prefs() const { return prefs_; }
    AudioSystem& audio() { return audio_ ? *audio_ : make_audio(); }
    SceneManager& scenes() { return scenes_ ? *scenes_ : make_scenes(); }
    TemplateRegistry& templates() { return templates_ ? *templates_ : make_templates(); }
    Input& input() { return input_ ? *input_ : make_input(); }
    RoutineScheduler& routines() { return routines_; }
    RenderSettings& render_settings() { return render_settings_ ? *render_settings_ : make_render_settings(); }
    void set_clock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    void set_physics(PhysicsStepper* physics) { physics_ = physics; }
    PhysicsStepper* physics() const { return physics_; }
    // The objects whose watched transform was written, or which got a new parent, since the list
    // was last taken (Transform::watch_moves), each once: swapped into `out`, which is cleared.
    void take_moved_objects(std::vector<Object*>& out);
    void add_observer(FrameObserver* o) { observers_.push_back(o); }

    // Services the running game owns beyond the ones above (the wall clock, the network, the
    // ad agent...), one of each type per world, so two worlds in one process share nothing.
    // The first call makes a default one (given the world if its constructor takes it); the app
    // or a test may put its own in first.
    // Frame code asks for its services every frame: each type's one is also kept at a number of
    // its own, found without the map.
    template <class T>
    T& service() {
        const std::size_t id = service_id<T>();
        if (id < service_cache_.size() && service_cache_[id]) return *static_cast<T*>(service_cache_[id]);
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            std::shared_ptr<T> made;
            if constexpr (std::is_constructible_v<T, World&>)
                made = std::make_shared<T>(*this);
            else
                made = std::make_shared<T>();
            // The map's slot may have moved while the constructor asked for other services.
            service_order_.push_back(made);
            services_[std::type_index(typeid(T))] = made;
            cache_service(id, made.get());
            return *made;
        }
        cache_service(id, slot.get());
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    void set_service(std::shared_ptr<T> s) {
        auto& slot = services_[std::type_index(typeid(T))];
        if (slot) std::erase(service_order_, slot);
        service_order_.push_back(s);
        cache_service(service_id<T>(), s.get());
        slot = std::move(s);
    }
    // The service if one was made or put in, else null.
    template <class T>
    T* find_service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void remove_observer(FrameObserver* o);

    // Objects.
    Object& create_object(std::string name, Object* parent = nullptr);
    // The first active object with this name, or null. Objects being destroyed are not found.
    Object* find(std::string_view name) const;
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    // Every component of type T on an active object. Walks the whole world: frame code reads the
    // live list of a listed type instead.
    template <class T>
    std::vector<T*> find_all_components() const {
        std::vector<T*> out;
        for (Object* o : objects())
            if (!o->destroying_ && o->active_in_hierarchy())
                for (auto& c : o->components_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The live (enabled, on an active object) components of a listed type, in no set order.
    // Do not enable, disable or destroy components of the type while walking it; copy first.
    template <class T>
    LiveRange<T> live() const {
        const std::size_t id = list_id_of<T>();
        if (id >= lists_.size()) return LiveRange<T>(nullptr);
        return LiveRange<T>(&lists_[id]);
    }
    template <class T>
    std::vector<T*> live_copy() const {
        std::vector<T*> out;
        for (T* t : live<T>()) out.push_back(t);
        return out;
    }
    // Removes the object and its children at the end of the frame.
    void destroy(Object& object);
    std::size_t object_count() const { return objects_.size() - object_holes_; }
    // Every object, destroyed-but-not-yet-gone ones included, in creation order.
    ObjectRange objects() const { return ObjectRange(objects_); }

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
    // Logs an error that belongs to no component (a scene that failed to load) the same way.
    void report_failure(std::string line);
    // Hears every error any world of the process logs, with the line logged; the tests fail on one
    // they were not told to expect. Set before worlds run; null stops it.
    using ErrorWatcher = void (*)(std::string_view line);
    static void set_error_watcher(ErrorWatcher watcher);

    // Called by the scene manager: removes every object not kept across scene loads.
    void clear_scene();

    // The points of the frame where the world's parts do their work, in frame order.
    enum class FramePoint {
        // Step 7, after the late steps, before the frame observers (the audio advances).
        after_late_steps,
        // Step 8, once destroyed objects have gone and before the saved game is written (a
        // requested scene replaces the current one).
        end_of_frame,
        // After the whole frame (this frame's presses and releases are forgotten).
        after_frame,
        count
    };
    // Calls `call` at that point of every frame from now on, after those added before it.
    void at_frame_point(FramePoint point, std::function<void()> call);
    // Keeps a part made for this world until the world goes, after its objects and services.
    void keep_part(std::shared_ptr<void> part) { parts_.push_back(std::move(part)); }

private:
    friend class Object;
    friend class Component;
    struct StoreWrites {
        std::function<void()> flush, flush_sync;
    };
    World(PreferenceStore& prefs, StoreWrites writes, std::unique_ptr<Clock> clock, std::uint64_t seed);
    // Each makes its part on first use (platform/engine/world/world_parts.cpp).
    AudioSystem& make_audio();
    SceneManager& make_scenes();
    TemplateRegistry& make_templates();
    Input& make_input();
    RenderSettings& make_render_settings();
    void run_frame_point(FramePoint point);
    void register_component(Component& c);
    void start_pending();
    void run_fixed_steps();
    // `skip` is the component's mark for not having this step.
    void for_each_live(const char* step, void (Component::*fn)(), std::uint8_t skip);
    // Every awake component on an active object, enabled or not (app pause and quit).
    void for_each_awake(const char* step, const std::function<void(Component&)>& f);
    void sort_if_needed();
    void destroy_now(Object& o);
    void pack_objects();
    void pack_components();
    void end_of_frame();
    void enable(Component& c);
    void disable(Component& c);
    // Puts a component of a listed type in its type's live list or takes it out.
    void set_listed(Component& c, bool on);

    PreferenceStore& prefs_;
    StoreWrites store_writes_;
    std::unique_ptr<Clock> clock_;
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    // The parts, once made; `parts_` owns them.
    AudioSystem* audio_ = nullptr;
    SceneManager* scenes_ = nullptr;
    TemplateRegistry* templates_ = nullptr;
    Input* input_ = nullptr;
    RenderSettings* render_settings_ = nullptr;
    std::vector<std::shared_ptr<void>> parts_;
    // A deque, so a call that adds another does not move the one running.
    std::deque<std::function<void()>> frame_calls_[static_cast<int>(FramePoint::count)];
    PhysicsStepper* physics_ = nullptr;
    std::vector<FrameObserver*> observers_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    // The services by their type's number (service_id), null where none is kept.
    std::vector<void*> service_cache_;
    // A number for each service type, the same in every world, counting from zero.
    static std::size_t next_service_id();
    template <class T>
    static std::size_t service_id() {
        static const std::size_t id = next_service_id();
        return id;
    }
    void cache_service(std::size_t id, void* service) {
        if (id >= service_cache_.size()) service_cache_.resize(id + 1, nullptr);
        service_cache_[id] = service;
    }
    // In the order they were made; they go in the reverse order, so a service made from another
    // (asking for it in its constructor) goes first.
    std::vector<std::shared_ptr<void>> service_order_;

    // Moved watched objects, noted by their transforms; before the objects, which leave it as
    // they go.
    std::vector<Object*> moved_;
    friend class Transform;
    void note_moved(Object& o) { moved_.push_back(&o); }
    void forget_moved(Object& o);

    // Objects in creation order. A destroyed object leaves a hole until the table is packed, so
    // removal costs the same in a world of any size.
    std::vector<std::unique_ptr<Object>> objects_;
    std::size_t object_holes_ = 0;
    std::uint64_t next_serial_ = 0;
    // Live components (enabled, awake, on an active object), kept sorted by execution order;
    // holes as above.
    std::vector<Component*> components_;
    std::size_t component_holes_ = 0;
    // Bumped whenever the table above changes: a component added or taken out (`layout_`), or
    // the table sorted or packed, which moves components to other places (`moves_`).
    std::uint64_t layout_ = 0, moves_ = 0;
    // For each frame step (update, late_update, fixed_update): the places in the table of the
    // components that may have that step, in table order, as they were at table layout `layout`.
    // A pass visits only those places; a component that does not have the step is left out.
    struct StepPlaces {
        std::vector<std::uint32_t> at;
        std::uint64_t layout = ~std::uint64_t{0};
    };
    StepPlaces step_places_[3];
    // A component found to lack a step: the lists are made again before the next pass.
    void step_places_out_of_date() { ++layout_; }
    std::vector<Ref<Component>> to_wake_;
    std::vector<Ref<Component>> to_start_;
    // Live components of each listed type, by list id.
    mutable std::vector<std::vector<Component*>> lists_;
    // Objects whose destroy was requested this frame.
    std::vector<Ref<Object>> to_destroy_;
    bool order_dirty_ = false;
    double fixed_accumulator_ = 0;
    bool quit_requested_ = false;
    int sleep_timeout_ = 0;
    std::string last_error_;
};

}  // namespace engine
