#pragma once
// Meshes on the graphics card: a vertex array per mesh whose instance attributes read the
// shared per-instance buffer (model matrix and colour).

#include <cstdint>
#include <map>
#include <memory>

#include "platform/engine/render/mesh.hpp"

namespace drivers::gl {

struct GlMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int index_count = 0;
    // A sphere holding every vertex, in the mesh's own space, for culling.
    engine::Vec3 centre{};
    float radius = 0;
    // The box holding every vertex, in the mesh's own space, for where it lands on screen.
    engine::Vec3 low{}, high{};
};

class GlMeshCache {
public:
    explicit GlMeshCache(unsigned instance_buffer) : instance_buffer_(instance_buffer) {}
    ~GlMeshCache();
    const GlMesh& get(const engine::MeshPtr& mesh);
    void sweep();

    // Floats per instance: a 4x4 matrix and a colour.
    static constexpr int kInstanceFloats = 20;

private:
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        GlMesh gl;
    };
    static void release(GlMesh& m);
    unsigned instance_buffer_;
    // By mesh number; the weak pointer tells when the mesh is gone and its upload can go.
    std::map<std::uint64_t, Entry> entries_;
};

}  // namespace drivers::gl
