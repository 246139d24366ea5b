// The frame loop, the object table, live lists and the error guard.
#include "platform/engine/core/world.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
// Wake and start passes per frame: components created while starting also start this frame.
constexpr int kMaxStartPasses = 8;
// Read from any thread that reports an error (the background loader's too).
std::atomic<World::ErrorWatcher> error_watcher{nullptr};
}  // namespace

void World::set_error_watcher(ErrorWatcher watcher) {
    error_watcher.store(watcher);
}

World::World(PreferenceStore& prefs, StoreWrites writes, std::unique_ptr<Clock> clock, std::uint64_t seed)
    : prefs_(prefs), store_writes_(std::move(writes)), clock_(std::move(clock)), random_(seed), routines_(*this) {
    if (!clock_) clock_ = std::make_unique<FixedClock>();
}

std::size_t World::next_service_id() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World::~World() {
    // Objects go before the services their components talk to on the way out.
    for (;;) {
        std::vector<Ref<Object>> roots;
        for (Object* o : objects())
            if (!o->parent_) roots.emplace_back(o);
        if (roots.empty()) break;
        for (Object* r : roots)
            if (r) destroy_now(*r);
    }
    service_cache_.clear();
    services_.clear();
    while (!service_order_.empty()) service_order_.pop_back();
    // The parts go last, the last made first: services may have held on to them.
    while (!parts_.empty()) parts_.pop_back();
}

void World::at_frame_point(FramePoint point, std::function<void()> call) {
    frame_calls_[static_cast<int>(point)].push_back(std::move(call));
}

void World::run_frame_point(FramePoint point) {
    // A part made by one of these calls joins from the next frame.
    auto& calls = frame_calls_[static_cast<int>(point)];
    for (std::size_t i = 0, n = calls.size(); i < n; ++i) calls[i]();
}

void World::take_moved_objects(std::vector<Object*>& out) {
    out.clear();
    out.swap(moved_);
    for (Object* o : out) o->transform_.noted_ = false;
}

void World::forget_moved(Object& o) {
    std::erase(moved_, &o);
    o.transform_.noted_ = false;
}

void World::remove_observer(FrameObserver* o) {
    std::erase(observers_, o);
}

Object& World::create_object(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    o.serial_ = next_serial_++;
    o.index_ = objects_.size() - 1;
    if (parent) o.set_parent(parent);
    return o;
}

Object* World::find(std::string_view name) const {
    for (Object* o : objects())
        if (!o->destroying_ && o->name_ == name && o->active_in_hierarchy()) return o;
    return nullptr;
}

Object* World::find_with_tag(std::string_view tag) const {
    for (Object* o : objects())
        if (!o->destroying_ && o->tag_ == tag && o->active_in_hierarchy()) return o;
    return nullptr;
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for (Object* o : objects())
        if (!o->destroying_ && o->tag_ == tag && o->active_in_hierarchy()) out.push_back(o);
    return out;
}

void World::destroy(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    to_destroy_.emplace_back(object);
    for (Object* c : object.children_) destroy(*c);
}

void World::register_component(Component& c) {
    if (c.object().active_in_hierarchy()) {
        to_wake_.emplace_back(c);
        // Listed from the start, so what a scene build makes is drawn in the first frame.
        if (c.enabled_) set_listed(c, true);
    }
}

void World::wake_pending() {
    while (!to_wake_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(to_wake_);
        for (Component* c : batch) {
            if (!c || c->awoken_ || c->object().destroying_ || !c->object().active_in_hierarchy()) continue;
            c->awoken_ = true;
            invoke(*c, "awake", [c] { c->awake(); });
            if (c->enabled_ && !c->object().destroying_ && c->object().active_in_hierarchy()) enable(*c);
        }
    }
}

void World::set_listed(Component& c, bool on) {
    if (c.list_id_ == kNotListed || c.listed_ == on) return;
    c.listed_ = on;
    if (c.list_id_ >= lists_.size()) lists_.resize(c.list_id_ + 1);
    auto& list = lists_[c.list_id_];
    if (on) {
        c.list_index_ = list.size();
        list.push_back(&c);
    } else {
        Component* last = list.back();
        list[c.list_index_] = last;
        last->list_index_ = c.list_index_;
        list.pop_back();
    }
}

void World::enable(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    // Only live components are in the frame's step list, so hidden objects cost the frame nothing.
    c.order_index_ = components_.size();
    components_.push_back(&c);
    ++layout_;
    order_dirty_ = true;
    set_listed(c, true);
    invoke(c, "on_enable", [&c] { c.on_enable(); });
    if (!c.started_) to_start_.emplace_back(c);
}

void World::disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    components_[c.order_index_] = nullptr;
    ++component_holes_;
    ++layout_;
    set_listed(c, false);
    invoke(c, "on_disable", [&c] { c.on_disable(); });
}

void World::start_pending() {
    for (int pass = 0; pass < kMaxStartPasses && !to_start_.empty(); ++pass) {
        std::vector<Component*> batch;
        for (Component* c : to_start_)
            if (c) batch.push_back(c);
        to_start_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->execution_order() < b->execution_order();
        });
        for (Component* c : batch) {
            // An earlier start in this batch may have destroyed it.
            if (c->started_ || c->object().destroying_) continue;
            if (!c->is_active_and_enabled()) continue;  // it starts when enabled again
            c->started_ = true;
            invoke(*c, "start", [c] { c->start(); });
        }
        wake_pending();
    }
}

void World::sort_if_needed() {
    if (!order_dirty_) return;
    pack_components();
    std::stable_sort(components_.begin(), components_.end(), [](const Component* a, const Component* b) {
        return a->execution_order() < b->execution_order();
    });
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->order_index_ = i;
    ++layout_;
    ++moves_;
    order_dirty_ = false;
}

void World::pack_components() {
    if (component_holes_ == 0) return;
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->order_index_ = i;
    component_holes_ = 0;
    ++layout_;
    ++moves_;
}

void World::pack_objects() {
    if (object_holes_ == 0) return;
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
    object_holes_ = 0;
}

void World::for_each_live(const char* step, void (Component::*fn)(), std::uint8_t skip) {
    sort_if_needed();
    // Components added during the pass are appended and not yet started, so they are skipped.
    const std::size_t n = components_.size();
    // Kept inline: a frame of many components that each do little is mostly this check.
    auto visit = [&](std::size_t i) __attribute__((always_inline)) {
        Component* c = components_[i];
        if (!c || (c->no_steps_ & skip) || !c->started_ || !c->live_ || c->object().destroying_) return;
        invoke(*c, step, [c, fn] { (c->*fn)(); });
    };
    // A component that has shown it lacks a step never gets it back, and a place in the table
    // holds the same component until it is taken out (then nothing) or the table is packed or
    // sorted: so the places left out of the step's list would all be passed over.
    StepPlaces& places = step_places_[skip == Component::kNoUpdate ? 0 : skip == Component::kNoLateUpdate ? 1 : 2];
    if (places.layout != layout_) {
        places.at.clear();
        for (std::size_t i = 0; i < n; ++i)
            if (components_[i] && !(components_[i]->no_steps_ & skip))
                places.at.push_back(static_cast<std::uint32_t>(i));
        places.layout = layout_;
    }
    // When most components have the step, walking the table itself costs less than the list.
    if (places.at.size() * 4 > n * 3) {
        for (std::size_t i = 0; i < n && i < components_.size(); ++i) visit(i);
        return;
    }
    const std::uint64_t moves = moves_;
    std::size_t next = 0;
    for (std::size_t k = 0; k < places.at.size(); ++k) {
        if (moves_ != moves) break;
        next = places.at[k];
        visit(next++);
    }
    // A step packed or sorted the table under the pass (a scene cleared): the rest of the pass
    // goes on place by place from where it was, over the table as it now is.
    if (moves_ != moves)
        for (std::size_t i = next; i < n && i < components_.size(); ++i) visit(i);
}

void World::run_fixed_steps() {
    const float dt = time_.fixed_delta_time();
    fixed_accumulator_ += time_.delta_time();
    // Physics keeps up with game time: a frame runs as many steps as its game time holds, so a car
    // covers as much road in a second of game time at 5 frames a second as at 144. Time caps a
    // frame's length (a stall costs at most a quarter second's steps, 30 at 120 Hz, well under a
    // millisecond of physics), so the steps cannot spiral.
    const int max_steps = dt > 0 ? static_cast<int>(std::ceil(time_.delta_time() / dt)) + 1 : 0;
    int steps = 0;
    while (fixed_accumulator_ >= dt && steps < max_steps) {
        for_each_live("fixed_update", &Component::fixed_update, Component::kNoFixedUpdate);
        if (physics_) {
            physics_->step(dt);
            physics_->deliver_events();
        }
        fixed_accumulator_ -= dt;
        ++steps;
    }
    if (steps == max_steps) fixed_accumulator_ = 0;
    time_.fixed_fraction_ = dt > 0 ? static_cast<float>(std::clamp(fixed_accumulator_ / dt, 0.0, 1.0)) : 0.0f;
}

void World::step_frame() {
    time_.advance(clock_->next_frame_seconds());
    wake_pending();
    start_pending();
    run_fixed_steps();
    for_each_live("update", &Component::update, Component::kNoUpdate);
    routines_.tick();
    for_each_live("late_update", &Component::late_update, Component::kNoLateUpdate);
    run_frame_point(FramePoint::after_late_steps);
    for (FrameObserver* o : observers_) o->after_frame(*this);
    end_of_frame();
    run_frame_point(FramePoint::after_frame);
}

void World::destroy_now(Object& o) {
    // Marked first: routines the destroy steps try to start are refused.
    o.destroying_ = true;
    // Children first, so a parent's destroy step still sees its children's state torn down.
    while (!o.children_.empty()) destroy_now(*o.children_.back());
    for (auto& c : o.components_) {
        disable(*c);
        set_listed(*c, false);
        routines_.stop_all(*c);
        if (c->awoken_) invoke(*c, "on_destroy", [&c] { c->on_destroy(); });
    }
    if (o.parent_) {
        // Children usually go last-first; look from the back.
        auto& siblings = o.parent_->children_;
        auto it = std::find(siblings.rbegin(), siblings.rend(), &o);
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
        o.parent_ = nullptr;
    }
    // The slot is cleared before the object goes, so its components' destructors see no half
    // object in the table.
    std::unique_ptr<Object> doomed = std::move(objects_[o.index_]);
    ++object_holes_;
    doomed.reset();
}

void World::clear_scene() {
    std::vector<Ref<Object>> roots;
    for (Object* o : objects())
        if (!o->parent_ && !o->keep_) roots.emplace_back(o);
    for (Object* r : roots)
        if (r) destroy_now(*r);
    pack_objects();
    pack_components();
}

void World::end_of_frame() {
    // Destroy steps may ask for more destroys; those go in this frame too.
    for (std::size_t i = 0; i < to_destroy_.size(); ++i) {
        Object* o = to_destroy_[i];
        // A child goes with its parent.
        if (o && (!o->parent_ || !o->parent_->destroying_)) destroy_now(*o);
    }
    to_destroy_.clear();
    // Holes are packed once they are a good share of the table, so packing stays cheap per removal.
    if (object_holes_ * 4 > objects_.size()) pack_objects();
    if (component_holes_ * 4 > components_.size()) pack_components();
    run_frame_point(FramePoint::end_of_frame);
    try {
        store_writes_.flush();
    } catch (const std::exception& e) {
        // The store keeps the values and tries again next frame; it logs the cause itself.
        last_error_ = e.what();
    }
}

void World::for_each_awake(const char* step, const std::function<void(Component&)>& f) {
    // Objects made by a handler are appended and not told.
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
        Object* o = objects_[i].get();
        if (!o || o->destroying_ || !o->active_in_hierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_) invoke(*c, step, [&f, c] { f(*c); });
        }
    }
}

void World::report_error(const Component& c, std::string_view step, std::string_view what) {
    std::string line = "Error in ";
    line += c.object().name();
    line += " / ";
    line += c.type_name();
    line += " (";
    line += step;
    line += "): ";
    line += what;
    report_failure(std::move(line));
}

void World::report_failure(std::string line) {
    debug_log().line(line);
    if (ErrorWatcher watch = error_watcher.load()) watch(line);
    last_error_ = std::move(line);
}

void World::pause_app(bool paused) {
    for_each_awake("on_application_pause", [paused](Component& c) { c.on_application_pause(paused); });
    if (paused) {
        try {
            store_writes_.flush_sync();
        } catch (const std::exception& e) {
            last_error_ = e.what();
        }
    }
}

void World::quit_app() {
    for_each_awake("on_application_quit", [](Component& c) { c.on_application_quit(); });
    quit_requested_ = true;
    try {
        store_writes_.flush_sync();
    } catch (const std::exception& e) {
        last_error_ = e.what();
    }
}

}  // namespace engine
