// The mesh renderer's first material.
#include "platform/engine/render/mesh_renderer.hpp"

namespace engine {

const MaterialPtr& MeshRenderer::material() const {
    static const MaterialPtr none;
    return materials_.empty() ? none : materials_.front();
}

}  // namespace engine
