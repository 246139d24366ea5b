// Scene registry, immediate and background loads, and recovery from a scene that fails.
#include "platform/engine/scene/scene_manager.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/toast_board.hpp"

namespace engine {

float SceneLoad::progress() const {
    if (done_.load()) return 1.0f;
    if (prepared_.load()) return 0.9f;
    return 0.9f * prep_progress_.fraction();
}

// A `std::thread` destroyed while joinable ends the program, and the worker still writes into the
// load, so it is waited for here.
SceneManager::~SceneManager() {
    if (async_ && async_->worker_.joinable()) async_->worker_.join();
}

void SceneManager::register_scene(std::string name, SceneDefinition definition) {
    scenes_[std::move(name)] = std::move(definition);
}

bool SceneManager::has_scene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

void SceneManager::load(std::string_view name) {
    if (!has_scene(name)) {
        debug_log().line("Scene '" + std::string(name) + "' is not known; load ignored");
        return;
    }
    pending_ = name;
}

std::shared_ptr<SceneLoad> SceneManager::load_async(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        debug_log().line("Scene '" + std::string(name) + "' is not known; load ignored");
        return load;
    }
    // One background load at a time; a newer one takes over.
    if (async_ && async_->worker_.joinable()) async_->worker_.join();
    async_ = load;
    // A plan reads the world here, on the calling thread, before the worker exists.
    auto prepare = preparation_of(it->second);
    if (prepare) {
        // The worker borrows the load instead of sharing ownership. That holds because every path
        // that lets go of `async_` joins the worker first.
        SceneLoad* raw = load.get();
        load->worker_ = std::thread([raw, prepare] {
            try {
                raw->assets_ = prepare(raw->prep_progress_);
            } catch (const std::exception& e) {
                // An exception leaving a thread function would terminate the program, so its text
                // is kept for `end_of_frame` to report.
                raw->error_ = e.what();
            }
            raw->prep_progress_.report(1.0f);
            // Stored last, so whoever sees it true also sees `assets_` and `error_`. It is set
            // after a failure too, otherwise `end_of_frame` would never get to the recovery.
            raw->prepared_.store(true);
        });
    } else {
        load->prepared_.store(true);
    }
    return load;
}

bool SceneManager::switch_now(std::string_view name, SceneAssets* prepared) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return false;
    const std::string scene = it->first;
    std::shared_ptr<SceneAssets> own;
    if (!prepared && (it->second.prepare || it->second.plan)) {
        LoadProgress progress;
        try {
            if (auto prepare = preparation_of(it->second)) own = prepare(progress);
        } catch (const std::exception& e) {
            // Nothing was torn down yet: the current scene stays.
            report(scene, "prepare", e.what());
            // With no scene active there is nothing to stay in, so the fallback is tried.
            if (active_.empty()) recover(scene, active_);
            return false;
        }
        prepared = own.get();
    }
    // Copied because `build` overwrites `active_`, and clears it on failure.
    const std::string previous = active_;
    if (build(scene, it->second, prepared)) return true;
    recover(scene, previous);
    return false;
}

// A plan wins over a fixed preparation. The result may be empty, so callers test it before use.
SceneDefinition::Preparation SceneManager::preparation_of(const SceneDefinition& definition) {
    return definition.plan ? definition.plan(world_) : definition.prepare;
}

bool SceneManager::build(const std::string& name, const SceneDefinition& definition, SceneAssets* prepared) {
    world_.clear_scene();
    active_ = name;
    try {
        if (definition.build) definition.build(world_, prepared);
    } catch (const std::exception& e) {
        report(name, "build", e.what());
        world_.clear_scene();
        // Half-built objects are gone by now, so no scene counts as active until a recovery
        // succeeds.
        active_.clear();
        return false;
    }
    world_.wake_pending();
    debug_log().line("Scene \"" + active_ + "\" is in");
    return true;
}

void SceneManager::report(const std::string& scene, const char* step, const std::string& what) {
    world_.report_failure("Error in scene " + scene + " (" + step + "): " + what);
    last_failure_ = "Couldn't open " + scene + ": " + what;
    world_.service<ToastBoard>().post(last_failure_, ToastBoard::kLongSeconds);
}

void SceneManager::recover(const std::string& failed, const std::string& previous) {
    // The braces copy both names, which matters when `previous` refers to `active_`, as `build`
    // changes that during the loop.
    for (const std::string& name : {fallback_, previous}) {
        if (name.empty() || name == failed) continue;
        auto it = scenes_.find(name);
        if (it == scenes_.end()) continue;
        std::shared_ptr<SceneAssets> own;
        try {
            LoadProgress progress;
            if (auto prepare = preparation_of(it->second)) own = prepare(progress);
        } catch (const std::exception& e) {
            report(name, "prepare", e.what());
            continue;
        }
        if (build(name, it->second, own.get())) return;
    }
}

void SceneManager::end_of_frame() {
    if (!pending_.empty()) {
        std::string name = std::move(pending_);
        // Emptied before the switch, so a `load` called by a builder stays queued for the next
        // frame.
        pending_.clear();
        // An immediate load wins over a background one still in flight.
        if (async_ && async_->worker_.joinable()) async_->worker_.join();
        async_.reset();
        switch_now(name);
        return;
    }
    // With `wait_for_preparation_` set, an unprepared load gets through as well, and the join
    // below blocks until it is ready.
    if (async_ && async_->allow_.load() && (async_->prepared_.load() || wait_for_preparation_)) {
        if (!async_->activating_) {
            async_->activating_ = true;
            return;
        }
        // Taken out of `async_` first, so a background load started by the new scene's builder is
        // not lost.
        std::shared_ptr<SceneLoad> load = std::move(async_);
        if (load->worker_.joinable()) load->worker_.join();
        if (!load->error_.empty()) {
            // The loading screen that waits on this load is no place to stay.
            report(load->name_, "prepare", load->error_);
            recover(load->name_, "");
        } else {
            switch_now(load->name_, load->assets_.get());
        }
        // Set after a failure as well, so code polling the handle stops waiting.
        load->done_.store(true);
    }
}

}  // namespace engine
