// Scene objects: activity in the hierarchy, parents and children, and attaching components.
#include "platform/engine/core/object.hpp"

#include <algorithm>

#include "platform/engine/core/world.hpp"

namespace engine {

Object::Object(World& world, std::string name) : transform_(*this), world_(world), name_(std::move(name)) {}

Object::~Object() {
    if (transform_.noted_) world_.forget_moved(*this);
}

bool Object::active_in_hierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::set_active(bool on) {
    if (active_ == on) return;
    bool was = active_in_hierarchy();
    active_ = on;
    refresh_activity(was);
}

void Object::refresh_activity(bool was_active) {
    bool now = active_in_hierarchy();
    if (was_active == now) return;
    // Children hidden themselves keep their state: their activity did not change.
    std::vector<Component*> all;
    collect_shown_components(all);
    for (Component* c : all) {
        if (now) {
            // Components of an object that starts inactive wake when it is first activated.
            if (!c->awoken_) {
                world_.to_wake_.emplace_back(c);
                if (c->enabled_) world_.set_listed(*c, true);
            } else if (c->enabled_) {
                world_.enable(*c);
            }
        } else if (!c->awoken_) {
            world_.set_listed(*c, false);
        } else {
            world_.disable(*c);
            // Routines end with their object's activity, as a player would expect a hidden
            // thing to stop acting.
            c->stop_all_routines();
        }
    }
    if (now) world_.wake_pending();
}

void Object::collect_shown_components(std::vector<Component*>& out) const {
    for (auto& c : components_) out.push_back(c.get());
    for (const Object* child : children_)
        if (child->active_) child->collect_shown_components(out);
}

void Object::set_parent(Object* parent) {
    if (parent == parent_ || parent == this) return;
    bool was = active_in_hierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Its place in the world changed with its parents.
    if (transform_.watched_ && !transform_.noted_) transform_.note_move();
    refresh_activity(was);
}

Object* Object::find_child(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Object::keep_across_scene_loads() {
    // Only a root object can be kept; a kept child takes its root along.
    Object* root = this;
    while (root->parent_) root = root->parent_;
    root->keep_ = true;
}

bool Object::survives_scene_loads() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->keep_;
}

void Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_.register_component(*raw);
}

}  // namespace engine
