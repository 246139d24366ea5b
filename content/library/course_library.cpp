// The material table, the skies and the mesh caches.
#include "content/library/course_library.hpp"

#include <future>
#include <vector>

#include "content/library/surface_pictures.hpp"
#include "content/pictures/sky_pictures.hpp"

namespace content {

namespace {

// Builds one shared set of named materials, ground physics and sky materials, and hands out meshes
// made on demand. The constructor fills the maps from look_of, kPaints and a few materials written
// out by hand, while surface pictures are painted on parallel threads. After that the material
// maps and skies are only looked up, so their readers take no lock. The mesh map keeps growing
// while the game runs, so mesh and mesh_count share mutex_.
struct Look {
    engine::Color color;
    float smoothness;
    float friction;
};

// How each surface looks and grips. Colours tint the picture.
Look look_of(Surface s) {
    switch (s) {
        case Surface::Asphalt:
            return {{1, 1, 1, 1}, 0.25f, 1.0f};
        case Surface::Kerb:
            return {{1, 1, 1, 1}, 0.3f, 0.9f};
        case Surface::Grass:
            return {{1, 1, 1, 1}, 0.05f, 0.7f};
        case Surface::Sand:
            return {{1, 1, 1, 1}, 0.05f, 0.6f};
        case Surface::Water:
            // The one entry with an alpha below 1, and the one whose tint is not white. Its
            // friction is a fifth of asphalt's.
            return {{0.5f, 0.75f, 1, 0.86f}, 0.9f, 0.2f};
        case Surface::Wood:
            return {{1, 1, 1, 1}, 0.2f, 0.85f};
        case Surface::Metal:
            return {{1, 1, 1, 1}, 0.7f, 0.8f};
        case Surface::Concrete:
            return {{1, 1, 1, 1}, 0.15f, 0.95f};
        case Surface::Rock:
            return {{1, 1, 1, 1}, 0.1f, 0.8f};
        // A surface without its own case still gets a usable look: untinted, smoothness 0.3,
        // friction 0.8.
        default:
            return {{1, 1, 1, 1}, 0.3f, 0.8f};
    }
}

// Untextured paints for props, figures and pickups.
const std::pair<const char*, engine::Color> kPaints[] = {
    {"paint_red", {0.8f, 0.12f, 0.1f, 1}},     {"paint_yellow", {0.95f, 0.78f, 0.1f, 1}},
    {"paint_blue", {0.12f, 0.35f, 0.8f, 1}},   {"paint_white", {0.93f, 0.93f, 0.93f, 1}},
    {"paint_black", {0.08f, 0.08f, 0.09f, 1}}, {"paint_orange", {0.95f, 0.45f, 0.08f, 1}},
    {"paint_green", {0.15f, 0.6f, 0.2f, 1}},   {"skin", {0.85f, 0.65f, 0.5f, 1}},
    {"skin_dark", {0.45f, 0.3f, 0.2f, 1}},     {"cloth_blue", {0.2f, 0.3f, 0.6f, 1}},
    {"cloth_red", {0.65f, 0.15f, 0.2f, 1}},    {"cloth_green", {0.25f, 0.45f, 0.25f, 1}},
    {"cloth_grey", {0.4f, 0.4f, 0.42f, 1}},    {"hair", {0.18f, 0.12f, 0.08f, 1}},
    {"steel", {0.35f, 0.37f, 0.4f, 1}},        {"roof", {0.62f, 0.22f, 0.16f, 1}},
    {"brick", {0.55f, 0.3f, 0.24f, 1}},
};
// Only is_material reads this list. The constructor makes these four by hand, so a new name must
// be added in both places.
constexpr const char* kShiny[] = {"diamond", "coin", "beacon", "glass"};

engine::MaterialPtr plain(std::string name, engine::Color c, float smoothness = 0.3f) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    m->color = c;
    m->smoothness = smoothness;
    return m;
}

}  // namespace

// Checks the same tables the constructor builds from, without calling get(). The comparisons are
// between characters, not pointers, because name is a string_view.
bool CourseLibrary::is_material(std::string_view name) {
    for (int i = 0; i < static_cast<int>(Surface::Count); ++i)
        if (surface_name(static_cast<Surface>(i)) == name) return true;
    for (const auto& [paint, color] : kPaints)
        if (name == paint) return true;
    for (const char* shiny : kShiny)
        if (name == shiny) return true;
    return false;
}

CourseLibrary& CourseLibrary::get() {
    // Built on the first call. Threads that arrive meanwhile wait until the constructor has
    // finished.
    static CourseLibrary library;
    return library;
}

CourseLibrary::CourseLibrary() {
    constexpr int kCount = static_cast<int>(Surface::Count);
    std::vector<std::future<engine::TexturePtr>> pictures;
    for (int i = 0; i < kCount; ++i)
        pictures.push_back(std::async(std::launch::async, make_surface_picture, static_cast<Surface>(i)));
    for (int i = 0; i < kCount; ++i) {
        const auto s = static_cast<Surface>(i);
        const Look look = look_of(s);
        auto m = plain(std::string(surface_name(s)), look.color, look.smoothness);
        // Waits for this surface's picture; an exception thrown while painting comes out here. A
        // future gives its result once, so each index is read a single time.
        m->texture = pictures[static_cast<std::size_t>(i)].get();
        m->detail_scale = surface_detail_scale(s);
        if (m->detail_scale > 0) m->detail_texture = surface_detail_picture();
        materials_[m->name] = m;
        auto ground = std::make_shared<engine::PhysicMaterial>();
        ground->name = m->name;
        ground->friction = look.friction;
        // Stored under the material's own name, so one name finds both the look and the grip.
        // Paints, coin, diamond, glass and beacon get no entry here.
        surfaces_[m->name] = ground;
    }
    for (const auto& [name, color] : kPaints) materials_[name] = plain(name, color, 0.4f);
    materials_["diamond"] = plain("diamond", {0.35f, 0.85f, 1.0f, 1}, 0.95f);
    materials_["coin"] = plain("coin", {1.0f, 0.8f, 0.15f, 1}, 0.9f);
    // Window panes: dark, and smooth enough to mirror the sky and catch the sun.
    materials_["glass"] = plain("glass", {0.2f, 0.3f, 0.42f, 1}, 0.92f);
    auto glow = plain("beacon", {1.0f, 0.9f, 0.3f, 1}, 0.5f);
    glow->unlit = true;
    materials_["beacon"] = glow;

    // The skies stay out of materials_, so material("sky_day") is null and material_names() does
    // not list them.
    const Skies& sky = skies();
    sky_odd_ = plain("sky_day", {1, 1, 1, 1});
    sky_odd_->texture = sky.day;
    sky_odd_->set_float("_Rotation", 0);
    sky_even_ = plain("sky_dusk", {1, 1, 1, 1});
    sky_even_->texture = sky.dusk;
    sky_even_->set_float("_Rotation", 0);
}

engine::MaterialPtr CourseLibrary::material(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without making a std::string.
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::vector<std::string> CourseLibrary::material_names() const {
    std::vector<std::string> names;
    for (const auto& [name, m] : materials_) names.push_back(name);
    return names;
}

engine::PhysicMaterialPtr CourseLibrary::surface(std::string_view material_name) const {
    auto it = surfaces_.find(material_name);
    return it == surfaces_.end() ? nullptr : it->second;
}

engine::MeshPtr CourseLibrary::mesh(const std::string& key, const std::function<engine::MeshPtr()>& make) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    }
    // Made outside the lock; if two threads race for one key, the first stored wins.
    engine::MeshPtr made = make();
    std::lock_guard lock(mutex_);
    // emplace leaves an existing entry alone, so a thread that lost the race drops its own mesh
    // and returns the stored one. If make throws, nothing is stored and the next call tries again.
    return meshes_.emplace(key, std::move(made)).first->second;
}

std::size_t CourseLibrary::mesh_count() const {
    std::lock_guard lock(mutex_);
    return meshes_.size();
}

}  // namespace content
