#pragma once
// A headless world for tests: in-memory preference store, fixed 60 Hz frames, seeded random,
// and the debug log captured. An error a component logs fails the test (support/error_watch.hpp)
// unless the test expects it with `expect_errors`.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/log.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "support/error_watch.hpp"

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(float frame_seconds = 1.0f / 60.0f, std::uint64_t seed = 12345)
        : prefs_(engine::PreferenceStore::in_memory()),
          world_(std::make_unique<engine::World>(prefs_, std::make_unique<engine::FixedClock>(frame_seconds), seed)) {
        engine::debug_log().set_capture(true);
        engine::debug_log().clear_captured();
    }
    ~TestWorld() {
        // Errors of the destroy steps count too: expectations end after the world.
        world_.reset();
        expected_.clear();
        engine::debug_log().set_capture(false);
        engine::debug_log().clear_captured();
    }

    // Errors whose logged line contains `fragment` are part of this test: they do not fail it,
    // and one must be logged before the test world ends.
    void expect_errors(std::string fragment) {
        expected_.push_back(std::make_unique<ExpectedErrors>(std::move(fragment)));
    }

    engine::World& world() { return *world_; }
    engine::PreferenceStore& prefs() { return prefs_; }
    engine::World* operator->() { return world_.get(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step_frame();
    }
    // Runs frames until `seconds` of game time have passed since the call.
    void run_for(double seconds) {
        double end = world_->time().time() + seconds;
        while (world_->time().time() + 1e-9 < end) world_->step_frame();
    }

private:
    engine::PreferenceStore prefs_;
    std::unique_ptr<engine::World> world_;
    std::vector<std::unique_ptr<ExpectedErrors>> expected_;
};

}  // namespace testing_support
