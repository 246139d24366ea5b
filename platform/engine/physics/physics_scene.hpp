#pragma once
// Owns the scene's physics world (see physics_world.hpp) and uninstalls it when the scene goes.

#include <memory>

#include "platform/engine/core/component.hpp"
#include "platform/engine/physics/physics_world.hpp"

namespace engine {

class PhysicsScene : public Component {
public:
    explicit PhysicsScene(World& world) : physics_(std::make_unique<PhysicsWorld>(world)), world_(world) {}
    ~PhysicsScene() override { release(); }
    PhysicsWorld& physics() { return *physics_; }
    void on_destroy() override { release(); }

private:
    void release() {
        if (!physics_) return;
        if (world_.physics() == physics_.get()) world_.set_physics(nullptr);
        physics_->detach_all();
        physics_.reset();
    }
    std::unique_ptr<PhysicsWorld> physics_;
    World& world_;
};

}  // namespace engine
