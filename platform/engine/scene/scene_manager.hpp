#pragma once
// Scenes by name: immediate loads and background loads with an activation switch.
//
// A scene is prepared, then built. Preparing (reading data files, generating meshes and
// pictures) may run on a background thread and must not touch the world; building creates the
// objects on the main thread. A load replaces the current scene at the end of a frame: every
// object not kept across scene loads is destroyed, then the new scene is built and woken.
//
// A scene whose preparation or build throws is logged as "Error in scene <name> (<step>): <what>"
// and the player sees a short message; the game stays in a working scene. A failed preparation
// leaves the current scene as it is (a background load, which the loading screen waits on, goes
// to the fallback scene instead); a failed build, which has already replaced the old scene, builds
// the fallback scene (the menu, as the game sets it) or else the scene that was there before.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class World;

// What a scene's preparation hands to its builder.
class SceneAssets {
public:
    virtual ~SceneAssets() = default;
};

// Lets a preparation tell how far it has come (0 to 1).
class LoadProgress {
public:
    void report(float fraction) { fraction_.store(fraction); }
    float fraction() const { return fraction_.load(); }

private:
    std::atomic<float> fraction_{0};
};

struct SceneDefinition {
    using Preparation = std::function<std::shared_ptr<SceneAssets>(LoadProgress&)>;
    // Optional; runs off the main thread during a background load.
    Preparation prepare;
    // Creates the objects; runs on the main thread.
    std::function<void(World&, SceneAssets*)> build;
    // Optional, in place of `prepare`: runs on the main thread when a load starts and returns the
    // preparation, which then runs off it. A preparation that depends on the world's state (which
    // level the player chose) takes it from here as values, since it must not touch the world.
    std::function<Preparation(World&)> plan = nullptr;
};

// The handle of one background load.
class SceneLoad {
public:
    // 0 to 0.9 while preparing, 0.9 once prepared and waiting for activation, 1 when done.
    float progress() const;
    bool is_done() const { return done_.load(); }
    bool allow_scene_activation() const { return allow_.load(); }
    void set_allow_scene_activation(bool allow) { allow_.store(allow); }
    const std::string& scene_name() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    LoadProgress prep_progress_;
    std::atomic<bool> prepared_{false};
    std::atomic<bool> allow_{true};
    std::atomic<bool> done_{false};
    // Set at the end of the frame that found it ready; it replaces the scene one frame later,
    // so the frame that allowed activation is still drawn.
    bool activating_ = false;
    std::shared_ptr<SceneAssets> assets_;
    std::string error_;
    std::thread worker_;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();

    void register_scene(std::string name, SceneDefinition definition);
    bool has_scene(std::string_view name) const;

    // Replaces the current scene at the end of this frame. Unknown names are logged and ignored.
    void load(std::string_view name);
    // Starts preparing the scene in the background; it replaces the current scene at the end of
    // the first frame in which it is prepared and activation is allowed.
    std::shared_ptr<SceneLoad> load_async(std::string_view name);

    const std::string& active_scene() const { return active_; }
    // Builds a scene right now (used for the first scene and by end of frame). False when the
    // scene failed and another one (or none) stands in its place.
    bool switch_now(std::string_view name, SceneAssets* prepared = nullptr);
    // Where a failed load ends up.
    void set_fallback_scene(std::string name) { fallback_ = std::move(name); }
    // The message the player was shown for the last failed load, empty if none failed.
    const std::string& last_failure() const { return last_failure_; }
    // Called by the world at the end of every frame.
    void end_of_frame();
    bool has_pending() const { return !pending_.empty() || async_ != nullptr; }
    // Headless runs on a fixed clock race ahead of real time; with this set, a background load
    // whose activation is allowed finishes its preparation before the frame ends, so every run
    // of the same frames ends the same way.
    void set_wait_for_preparation(bool wait) { wait_for_preparation_ = wait; }

private:
    // What prepares `definition` now: its plan's answer, or its fixed preparation.
    SceneDefinition::Preparation preparation_of(const SceneDefinition& definition);
    // Clears the scene and builds `name`; false if the build threw (logged).
    bool build(const std::string& name, const SceneDefinition& definition, SceneAssets* prepared);
    void report(const std::string& scene, const char* step, const std::string& what);
    // After a failed load: builds the first of the fallback and the previous scene that builds.
    void recover(const std::string& failed, const std::string& previous);

    World& world_;
    std::map<std::string, SceneDefinition, std::less<>> scenes_;
    std::string active_;
    std::string fallback_;
    std::string last_failure_;
    std::string pending_;
    std::shared_ptr<SceneLoad> async_;
    bool wait_for_preparation_ = false;
};

}  // namespace engine
