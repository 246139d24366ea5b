// The registry of prefabs and the helpers their builders share.
#include "content/prefabs/prefab_library.hpp"

#include <map>
#include <mutex>
#include <sstream>

#include "content/library/course_library.hpp"
#include "content/library/mesh_shapes.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace content {

// Builds the one registry on the first call and hands out that same const object afterwards; a
// function-local static is initialised once even if threads race. The groups fill a plain local
// library, since add needs a mutable one. Placed builders registered there start from
// prefab::root, hang pieces on it with prefab::part, and take meshes and tinted materials by key,
// so equal requests share them.
const PrefabLibrary& PrefabLibrary::get() {
    static const PrefabLibrary library = [] {
        PrefabLibrary lib;
        add_track_prefabs(lib);
        add_obstacle_prefabs(lib);
        add_pickup_prefabs(lib);
        add_scenery_prefabs(lib);
        add_bystander_prefabs(lib);
        return lib;
    }();
    return library;
}

// The transparent comparator in the map allows a string_view lookup without making a string. An
// unknown name gives null, so callers must test the result.
const Prefab* PrefabLibrary::find(std::string_view name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

std::vector<std::string> PrefabLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, p] : prefabs_) out.push_back(name);
    return out;
}

// A second prefab with the same name replaces the first without notice. The name is copied first
// because p is moved from.
void PrefabLibrary::add(Prefab p) {
    std::string name = p.name;
    prefabs_[name] = std::move(p);
}

namespace prefab {

// Leaves build_track and prepare_track empty, so a prefab made here can be built through build
// alone.
Prefab make(const char* name, PrefabKind kind, std::vector<FieldRule> fields, Build build) {
    Prefab p;
    p.name = name;
    p.kind = kind;
    p.fields = std::move(fields);
    p.build = std::move(build);
    return p;
}

FieldRule number(std::string name, double min, double max) {
    return {std::move(name), FieldRule::Type::Number, min, max, {}};
}
FieldRule flag(std::string name) {
    return {std::move(name), FieldRule::Type::Flag, 0, 0, {}};
}
FieldRule text(std::string name, std::vector<std::string> choices) {
    return {std::move(name), FieldRule::Type::Text, 0, 0, std::move(choices)};
}
FieldRule names(std::string name) {
    return {std::move(name), FieldRule::Type::Names, 0, 0, {}};
}

engine::MaterialPtr material(BuildContext& ctx, std::string_view name) {
    engine::MaterialPtr base = ctx.library.material(name);
    const auto& palette = ctx.data.look.palette;
    const auto tint = palette.find(name);
    if (!base || tint == palette.end()) return base;
    // One tinted copy for each material and tint, shared by every course that asks for it.
    static std::mutex guard;
    // Outlives any one course, so the key holds the tint as well as the name: two courses that
    // tint the same material differently get separate copies.
    static std::map<std::string, engine::MaterialPtr, std::less<>> tinted;
    const engine::Color t = tint->second;
    std::ostringstream key;
    key << name << ':' << t.r << ':' << t.g << ':' << t.b;
    const std::lock_guard<std::mutex> lock(guard);
    // A new key inserts a null pointer, which marks the copy as still to be made. The lock is held
    // until the returned pointer has been copied out.
    engine::MaterialPtr& made = tinted[key.str()];
    if (!made) {
        made = std::make_shared<engine::Material>(*base);
        // Tint multiplies the base colour, so 0.5 red under a 0.8 tint gives 0.4; alpha stays the
        // base's.
        made->color = {base->color.r * t.r, base->color.g * t.g, base->color.b * t.b, base->color.a};
    }
    return made;
}

engine::Object& part(BuildContext& ctx, engine::Object& parent, const char* name, engine::Vec3 at,
                     const engine::MeshPtr& mesh, std::string_view material_name) {
    engine::Object& o = ctx.world.create_object(name, &parent);
    o.transform().set_local_position(at);
    // A null mesh leaves a bare object with no renderer.
    if (mesh)
        o.add_component<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{material(ctx, material_name)});
    return o;
}

engine::Object& root(BuildContext& ctx, const Placement& p, const Pose& pose, const char* default_name,
                     const char* default_tag) {
    engine::Object& o = ctx.world.create_object(p.name.empty() ? default_name : p.name, &ctx.course);
    if (!p.tag.empty())
        o.set_tag(p.tag);
    else if (default_tag)
        o.set_tag(default_tag);
    o.transform().set_local_position(pose.position);
    o.transform().set_local_rotation(pose.rotation);
    o.transform().set_local_scale(pose.scale);
    // Default names are not recorded, so links find objects by given names alone; a repeated name
    // keeps the last object.
    if (!p.name.empty()) ctx.named[p.name] = &o;
    return o;
}

namespace {
// Joins shape and sizes, as in "box:1.2:18:1.2". The stream writes six significant digits, so
// sizes that differ only beyond those share a key.
std::string key(const char* shape, std::initializer_list<float> sizes) {
    std::ostringstream k;
    k << shape;
    for (float s : sizes) k << ':' << s;
    return k.str();
}
}  // namespace

engine::MeshPtr box(CourseLibrary& lib, engine::Vec3 size) {
    return lib.mesh(key("box", {size.x, size.y, size.z}), [size] { return engine::mesh_factory::box(size); });
}
engine::MeshPtr cylinder(CourseLibrary& lib, float radius, float height) {
    return lib.mesh(key("cylinder", {radius, height}),
                    [=] { return engine::mesh_factory::cylinder(radius, height, 16); });
}
engine::MeshPtr sphere(CourseLibrary& lib, float radius) {
    return lib.mesh(key("sphere", {radius}), [=] { return engine::mesh_factory::sphere(radius, 10, 16); });
}
engine::MeshPtr cone(CourseLibrary& lib, float radius, float height) {
    return lib.mesh(key("cone", {radius, height}), [=] { return shapes::cone(radius, height); });
}

}  // namespace prefab

}  // namespace content
