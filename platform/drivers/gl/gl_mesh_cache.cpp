// Mesh uploads.
#include "platform/drivers/gl/gl_mesh_cache.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/drivers/gl/gl_api.hpp"

namespace drivers::gl {

// Uploads a mesh the first time it is asked for and afterwards hands back the same GL names and
// bounds, found by mesh id. Entries own their GL objects but hold the mesh weakly, so sweep() can
// free the uploads whose mesh is gone. The instance buffer is shared and is not deleted here.
// Uploading and freeing, the destructor included, need the GL context to be current.
void GlMeshCache::release(GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

GlMeshCache::~GlMeshCache() {
    for (auto& [k, e] : entries_) release(e.gl);
}

const GlMesh& GlMeshCache::get(const engine::MeshPtr& mesh) {
    auto it = entries_.find(mesh->id.value());
    if (it != entries_.end()) return it->second.gl;
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(engine::Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(engine::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, uv)));
    glGenBuffers(1, &m.ibo);
    // The vertex array records this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // An attribute keeps the buffer that was bound when its pointer was set, so the five below
    // read the shared instance buffer while 0 to 2 stay on the mesh's own.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    const auto istride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(3 + i);
        // Four floats each: attributes 3 to 7 start at bytes 0, 16, 32, 48 and 64 of an 80-byte
        // instance.
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(i * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
    m.index_count = static_cast<int>(mesh->indices.size());
    if (!mesh->vertices.empty()) {
        engine::Vec3 lo = mesh->vertices.front().position, hi = lo;
        for (const engine::Vertex& v : mesh->vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
        m.centre = (lo + hi) * 0.5f;
        m.low = lo;
        m.high = hi;
        // Measured to the furthest vertex, which can be nearer than the box's corners. An empty
        // mesh skips this block and keeps zero bounds.
        for (const engine::Vertex& v : mesh->vertices) m.radius = std::max(m.radius, (v.position - m.centre).length());
    }
    // Map nodes stay put as others are added, so the returned reference holds until sweep() erases
    // the entry.
    auto [pos, ok] = entries_.emplace(mesh->id.value(), Entry{mesh, m});
    return pos->second.gl;
}

void GlMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace drivers::gl
