#pragma once
// Prefabs: named builders of course objects, each with the fields a course file may give it, their
// types, ranges and defaults. The course reader checks placements against these; the course
// builder calls them. Track pieces build from their laid-out road segment, everything else from a
// placement resolved to a position and rotation.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/courses/course.hpp"
#include "content/courses/road_path.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh.hpp"

namespace engine {
class Animation;
class World;
class Object;
}  // namespace engine

namespace content {

class CourseLibrary;

enum class PrefabKind { Track, Obstacle, Pickup, Checkpoint, Goal, Failure, Scenery, Bystander };

struct FieldRule {
    enum class Type { Number, Flag, Text, Names };
    std::string name;
    Type type = Type::Number;
    double min = 0, max = 0;           // numbers
    std::vector<std::string> choices;  // texts; empty allows any material name
};

// What a builder works in: the world, the course's root object, its road, the shared library.
// What the track pieces of one course share (the road's centre points in a grid, the barriers'
// one merged mesh), made by the track prefabs once per course.
struct TrackShared;

struct BuildContext {
    engine::World& world;
    engine::Object& course;
    const Course& data;
    const RoadPath& road;
    CourseLibrary& library;
    // Objects by the names placements gave them, for fields that name other objects.
    std::map<std::string, engine::Object*, std::less<>> named;
    // Run once every object of the course exists.
    std::vector<std::function<void()>> links;
    // Where the road runs, for barriers that must keep clear of other stretches of it, and the
    // barriers drawn so far.
    std::shared_ptr<TrackShared> track_shared;
};

// A placement resolved into the course's space.
struct Pose {
    engine::Vec3 position{};
    engine::Quat rotation{};
    engine::Vec3 scale{1, 1, 1};
    float road_width = 10;  // of the road where it stands
};

struct Prefab {
    std::string name;
    PrefabKind kind = PrefabKind::Scenery;
    std::vector<FieldRule> fields;
    std::function<engine::Object&(BuildContext&, const Placement&, const Pose&)> build;
    std::function<engine::Object&(BuildContext&, const RoadSegment&)> build_track;
    // Makes the meshes it will need, off the main thread (track pieces; optional).
    std::function<void(CourseLibrary&, const RoadSegment&, const CourseLook&)> prepare_track;
};

class PrefabLibrary {
public:
    static const PrefabLibrary& get();
    const Prefab* find(std::string_view name) const;
    std::vector<std::string> names() const;
    void add(Prefab p);

private:
    std::map<std::string, Prefab, std::less<>> prefabs_;
};

// The groups of prefabs, each registering its own (see the matching .cpp files).
void add_track_prefabs(PrefabLibrary& lib);
void add_obstacle_prefabs(PrefabLibrary& lib);
void add_pickup_prefabs(PrefabLibrary& lib);
void add_scenery_prefabs(PrefabLibrary& lib);
void add_bystander_prefabs(PrefabLibrary& lib);

// The bystanders' clips ("sitting", "sit_talk", "idle", "talk", "meeting", "talk_on_phone",
// "walking"), for any figure jointed as they are: "Hips" with "Head", "Arm_L", "Arm_R", "Leg_L"
// and "Leg_R".
void add_bystander_clips(engine::Animation& animation);

// Helpers the builders share.
namespace prefab {
using Build = std::function<engine::Object&(BuildContext&, const Placement&, const Pose&)>;
// A placed (not track) prefab.
Prefab make(const char* name, PrefabKind kind, std::vector<FieldRule> fields, Build build);
FieldRule number(std::string name, double min, double max);
FieldRule flag(std::string name);
FieldRule text(std::string name, std::vector<std::string> choices = {});
FieldRule names(std::string name);
// A library material as this course paints it: tinted by the course's palette where it names the
// material, the library's own otherwise.
engine::MaterialPtr material(BuildContext& ctx, std::string_view name);
// A child object under `parent` at a local position, drawn with a mesh and a library material (in
// the course's palette).
engine::Object& part(BuildContext& ctx, engine::Object& parent, const char* name, engine::Vec3 at,
                     const engine::MeshPtr& mesh, std::string_view material);
// The root object of a placed prefab, under the course, at its pose.
engine::Object& root(BuildContext& ctx, const Placement& p, const Pose& pose, const char* default_name,
                     const char* default_tag = nullptr);
// Meshes of the library by a key made of their shape and size.
engine::MeshPtr box(CourseLibrary& lib, engine::Vec3 size);
engine::MeshPtr cylinder(CourseLibrary& lib, float radius, float height);
engine::MeshPtr sphere(CourseLibrary& lib, float radius);
engine::MeshPtr cone(CourseLibrary& lib, float radius, float height);
}  // namespace prefab

}  // namespace content
