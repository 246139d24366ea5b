#pragma once
// Draws a mesh with a list of materials, one per sub-mesh slot.
// materials() hands out a copy of the list: change a slot, then give it back with set_materials().

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh.hpp"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() { list_by_type<MeshRenderer>(); }
    MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials)
        : mesh_(std::move(mesh)), materials_(std::move(materials)) {
        list_by_type<MeshRenderer>();
    }

    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr m) { mesh_ = std::move(m); }
    std::vector<MaterialPtr> materials() const { return materials_; }
    void set_materials(std::vector<MaterialPtr> m) { materials_ = std::move(m); }
    const MaterialPtr& material() const;
    bool casts_shadows() const { return casts_shadows_; }
    void set_casts_shadows(bool on) { casts_shadows_ = on; }

private:
    MeshPtr mesh_;
    std::vector<MaterialPtr> materials_;
    bool casts_shadows_ = true;
};

}  // namespace engine
