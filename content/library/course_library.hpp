#pragma once
// The shared look of every course: named materials (asphalt with lane markings, kerbs, grass, sand,
// water, wood, metal, concrete and the rest), the physics surfaces the wheels tell apart, the two
// skies, and meshes made once and shared by every course that uses them (mesh colliders take the
// same meshes, so a collider is described by a shared mesh and its scale).
// Safe to use from the background loader; the first call paints the pictures.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/physics/physic_material.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh.hpp"

namespace content {

class CourseLibrary {
public:
    static CourseLibrary& get();

    // Whether a name is one of the library's materials, without painting anything.
    static bool is_material(std::string_view name);
    // A material by name, or null. The names are listed by material_names().
    engine::MaterialPtr material(std::string_view name) const;
    std::vector<std::string> material_names() const;
    // The physics surface of a material: its name is what the wheels match ground types by.
    engine::PhysicMaterialPtr surface(std::string_view material_name) const;
    // Sky of the odd levels (0) and of the even levels (1).
    const engine::MaterialPtr& sky(int which) const { return which == 0 ? sky_odd_ : sky_even_; }

    // The mesh kept under `key`, made by `make` the first time it is asked for.
    engine::MeshPtr mesh(const std::string& key, const std::function<engine::MeshPtr()>& make);
    std::size_t mesh_count() const;

private:
    CourseLibrary();
    std::map<std::string, engine::MaterialPtr, std::less<>> materials_;
    std::map<std::string, engine::PhysicMaterialPtr, std::less<>> surfaces_;
    engine::MaterialPtr sky_odd_, sky_even_;
    mutable std::mutex mutex_;
    std::map<std::string, engine::MeshPtr, std::less<>> meshes_;
};

}  // namespace content
