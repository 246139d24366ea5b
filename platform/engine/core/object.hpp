#pragma once
// A scene object: name, tag, active flag, a place in the hierarchy, a transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/transform.hpp"

namespace engine {

class World;
struct PhysicsPoses;

class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return world_; }
    // What weak references to this object watch.
    const LifeToken& life_token() const { return life_; }
    // Creation order: objects created later have larger serials.
    std::uint64_t serial() const { return serial_; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }

    bool active_self() const { return active_; }
    // Active itself and every parent active.
    bool active_in_hierarchy() const;
    void set_active(bool on);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Keeps the local transform; null makes it a root object.
    void set_parent(Object* parent);
    Object* find_child(std::string_view name) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Constructs a component here. Its wake step runs when the world wakes new components:
    // right after a scene is built or a template placed, or at the start of the next frame.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        // A type that does not override them has the steps' types of Component itself.
        if constexpr (!std::is_same_v<decltype(&T::on_collision_enter), void (Component::*)(const Collision&)> ||
                      !std::is_same_v<decltype(&T::on_trigger_enter), void (Component::*)(Collider&)>)
            hears_contacts_ = true;
        attach(std::move(c));
        return ref;
    }
    // Has (or had) a component that hears trigger or collision entries: the physics gathers the
    // entries of things nobody on either side hears no further than their contact.
    bool hears_contacts() const { return hears_contacts_; }
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* get_component_in_children() const {
        if (auto* t = get_component<T>()) return t;
        for (Object* child : children_)
            if (auto* t = child->get_component_in_children<T>()) return t;
        return nullptr;
    }
    template <class T>
    void get_components_in_children(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Object* child : children_) child->get_components_in_children(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marked objects (and their children) are kept when another scene replaces this one.
    void keep_across_scene_loads();
    bool survives_scene_loads() const;
    // Set once a destroy is requested; the object goes at the end of the frame.
    bool destroying() const { return destroying_; }

    // The last two physics poses, kept by the physics for a simulated body's object while it is
    // in the world (null otherwise); drawing places the object and its children between them.
    const PhysicsPoses* physics_poses() const { return physics_poses_; }
    void set_physics_poses(const PhysicsPoses* poses) { physics_poses_ = poses; }
    // Drawn as if riding on another object (a camera following a car draws with the car's
    // in-between pose, so the car does not shake in its view). Null: drawn by its own parents.
    Object* drawn_with() const { return drawn_with_.get(); }
    void set_drawn_with(Object* other) { drawn_with_ = other; }

private:
    friend class World;
    void attach(std::unique_ptr<Component> c);
    void refresh_activity(bool was_active);
    // This object's components and those of the children shown under it (active themselves).
    void collect_shown_components(std::vector<Component*>& out) const;

    // What the frame reads of every object, many times a step (its serial, parent, state and
    // its placement), sits together at the front.
    std::uint64_t serial_ = 0;
    Object* parent_ = nullptr;
    bool active_ = true;
    bool keep_ = false;
    bool destroying_ = false;
    bool hears_contacts_ = false;
    Transform transform_;
    LifeToken life_;
    World& world_;
    // Place in the world's object table.
    std::size_t index_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    const PhysicsPoses* physics_poses_ = nullptr;
    Ref<Object> drawn_with_;
};

}  // namespace engine
