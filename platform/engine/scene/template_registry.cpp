// Named object templates placed into the running scene.
#include "platform/engine/scene/template_registry.hpp"

#include "platform/engine/core/world.hpp"

namespace engine {

Object* TemplateRegistry::instantiate(std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return nullptr;
    Object& o = it->second(world_);
    world_.wake_pending();
    return &o;
}

}  // namespace engine
