#include "platform/engine/core/world.hpp"

#include <algorithm>

#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/scene/template_registry.hpp"

namespace engine {

namespace {
// Catch-up physics steps allowed in one frame; beyond this the simulation slows down instead
// of spiralling after a long stall.
constexpr int kMaxFixedStepsPerFrame = 8;
// Wake and start passes per frame: components created while starting also start this frame.
constexpr int kMaxStartPasses = 8;
}  // namespace

World::World(PreferenceStore& prefs, std::unique_ptr<Clock> clock, std::uint64_t seed)
    : prefs_(prefs),
      clock_(std::move(clock)),
      random_(seed),
      routines_(*this),
      audio_(std::make_unique<AudioSystem>()),
      scenes_(std::make_unique<SceneManager>(*this)),
      templates_(std::make_unique<TemplateRegistry>(*this)),
      input_(std::make_unique<Input>()) {
    if (!clock_) clock_ = std::make_unique<FixedClock>();
}

World::~World() {
    // Objects go before the services their components talk to on the way out.
    while (!objects_.empty()) {
        Object* root = nullptr;
        for (auto& o : objects_)
            if (!o->parent_) {
                root = o.get();
                break;
            }
        if (!root) root = objects_.front().get();
        destroy_now(*root);
    }
}

void World::remove_observer(FrameObserver* o) {
    std::erase(observers_, o);
}

Object& World::create_object(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    if (parent) o.set_parent(parent);
    return o;
}

Object* World::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->name_ == name && o->active_in_hierarchy()) return o.get();
    return nullptr;
}

Object* World::find_with_tag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->tag_ == tag && o->active_in_hierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->destroying_ && o->tag_ == tag && o->active_in_hierarchy()) out.push_back(o.get());
    return out;
}

void World::destroy(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    has_destroys_ = true;
    for (Object* c : object.children_) destroy(*c);
}

void World::register_component(Component& c) {
    components_.push_back(&c);
    order_dirty_ = true;
    if (c.object().active_in_hierarchy()) to_wake_.push_back(&c);
}

void World::wake_pending() {
    while (!to_wake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(to_wake_);
        for (Component* c : batch) {
            if (c->awoken_ || c->object().destroying_ || !c->object().active_in_hierarchy()) continue;
            c->awoken_ = true;
            invoke(*c, "awake", [c] { c->awake(); });
            if (c->enabled_ && !c->object().destroying_ && c->object().active_in_hierarchy()) enable(*c);
        }
    }
}

void World::enable(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    invoke(c, "on_enable", [&c] { c.on_enable(); });
    if (!c.started_) to_start_.push_back(&c);
}

void World::disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    invoke(c, "on_disable", [&c] { c.on_disable(); });
}

void World::start_pending() {
    for (int pass = 0; pass < kMaxStartPasses && !to_start_.empty(); ++pass) {
        std::vector<Component*> batch;
        batch.swap(to_start_);
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->execution_order() < b->execution_order();
        });
        for (Component* c : batch) {
            if (c->started_) continue;
            if (!c->is_active_and_enabled()) continue;  // it starts when enabled again
            c->started_ = true;
            invoke(*c, "start", [c] { c->start(); });
        }
        wake_pending();
    }
}

void World::sort_if_needed() {
    if (!order_dirty_) return;
    std::stable_sort(components_.begin(), components_.end(), [](const Component* a, const Component* b) {
        return a->execution_order() < b->execution_order();
    });
    order_dirty_ = false;
}

void World::for_each_live(const char* step, void (Component::*fn)()) {
    sort_if_needed();
    // Components added during the pass are appended and not yet started, so they are skipped.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->started_ || !c->live_ || c->object().destroying_) continue;
        invoke(*c, step, [c, fn] { (c->*fn)(); });
    }
}

void World::run_fixed_steps() {
    const float dt = time_.fixed_delta_time();
    fixed_accumulator_ += time_.delta_time();
    int steps = 0;
    while (fixed_accumulator_ >= dt && steps < kMaxFixedStepsPerFrame) {
        for_each_live("fixed_update", &Component::fixed_update);
        if (physics_) {
            physics_->step(dt);
            physics_->deliver_events();
        }
        fixed_accumulator_ -= dt;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = 0;
}

void World::step_frame() {
    time_.advance(clock_->next_frame_seconds());
    wake_pending();
    start_pending();
    run_fixed_steps();
    for_each_live("update", &Component::update);
    routines_.tick();
    for_each_live("late_update", &Component::late_update);
    audio_->update(time_.unscaled_delta_time());
    for (FrameObserver* o : observers_) o->after_frame(*this);
    end_of_frame();
    input_->end_frame();
}

void World::destroy_now(Object& o) {
    // Children first, so a parent's destroy step still sees its children's state torn down.
    while (!o.children_.empty()) destroy_now(*o.children_.back());
    for (auto& c : o.components_) {
        disable(*c);
        routines_.stop_all(*c);
        if (c->awoken_) invoke(*c, "on_destroy", [&c] { c->on_destroy(); });
    }
    if (o.parent_) std::erase(o.parent_->children_, &o);
    for (auto& c : o.components_) {
        std::erase(components_, c.get());
        std::erase(to_wake_, c.get());
        std::erase(to_start_, c.get());
    }
    std::erase_if(objects_, [&o](const std::unique_ptr<Object>& p) { return p.get() == &o; });
}

void World::clear_scene() {
    std::vector<Object*> roots;
    for (auto& o : objects_)
        if (!o->parent_ && !o->keep_) roots.push_back(o.get());
    for (Object* r : roots) destroy_now(*r);
}

void World::end_of_frame() {
    if (has_destroys_) {
        has_destroys_ = false;
        for (;;) {
            auto it = std::find_if(objects_.begin(), objects_.end(), [](const std::unique_ptr<Object>& o) {
                return o->destroying_ && (!o->parent_ || !o->parent_->destroying_);
            });
            if (it == objects_.end()) break;
            destroy_now(**it);
        }
    }
    scenes_->end_of_frame();
    try {
        prefs_.flush();
    } catch (const std::exception& e) {
        // The store keeps the values and tries again next frame; it logs the cause itself.
        last_error_ = e.what();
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
    debug_log().line(line);
    last_error_ = std::move(line);
}

void World::pause_app(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->object().destroying_ && c->object().active_in_hierarchy())
            invoke(*c, "on_application_pause", [c, paused] { c->on_application_pause(paused); });
    }
    if (paused) {
        try {
            prefs_.flush_sync();
        } catch (const std::exception& e) {
            last_error_ = e.what();
        }
    }
}

void World::quit_app() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->object().destroying_ && c->object().active_in_hierarchy())
            invoke(*c, "on_application_quit", [c] { c->on_application_quit(); });
    }
    quit_requested_ = true;
    try {
        prefs_.flush_sync();
    } catch (const std::exception& e) {
        last_error_ = e.what();
    }
}

}  // namespace engine
