// Background scene loads: preparation off the main thread, the activation switch, progress.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/engine/ui/toast_board.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Carries what a preparation made over to the build, along with the id of the thread that made it.
// The build receives it as a plain SceneAssets pointer and has to cast it back, so the thread
// check compares the id stored here with the thread the build runs on.
struct Prepared : engine::SceneAssets {
    std::thread::id prepared_on;
    int value = 0;
};

// A preparation that waits until the test opens the gate.
struct Gate {
    // Guards open; cv is only a wake-up, and the flag is what a waiter trusts.
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    // The flag is set under the lock so a waiter cannot check it, miss the notification and then
    // sleep for good. Nothing closes the gate again, so a second release() changes nothing and a
    // later wait() returns at once.
    void release() {
        {
            std::lock_guard l(m);
            open = true;
        }
        cv.notify_all();
    }
    void wait() {
        std::unique_lock l(m);
        cv.wait(l, [this] { return open; });
    }
};

class SceneLoadTest : public ::testing::Test {
protected:
    // Starts every test in Menu, which has no preparation. Level's preparation stops at the gate,
    // so a test decides when it finishes.
    void SetUp() override {
        w->scenes().register_scene(
            "Menu", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Menu"); }});
        w->scenes().register_scene("Level", {[this](engine::LoadProgress& p) -> std::shared_ptr<engine::SceneAssets> {
                                                 // Reported before the wait, so a test can watch the
                                                 // load stand at a known halfway point while the gate
                                                 // is shut.
                                                 p.report(0.5f);
                                                 gate.wait();
                                                 auto a = std::make_shared<Prepared>();
                                                 a->prepared_on = std::this_thread::get_id();
                                                 a->value = 42;
                                                 return a;
                                             },
                                             [this](engine::World& world, engine::SceneAssets* assets) {
                                                 auto* p = dynamic_cast<Prepared*>(assets);
                                                 // Three outcomes stay distinct: 0 means the build
                                                 // never ran, -1 that it ran without a Prepared, and
                                                 // 42 that it got the one made above.
                                                 built_with = p ? p->value : -1;
                                                 prepared_elsewhere = p && p->prepared_on != std::this_thread::get_id();
                                                 world.create_object("Track");
                                             }});
        w->scenes().switch_now("Menu");
    }
    // Opens the gate even when a test ended early on a failure or never opened it, so no
    // preparation stays blocked while the fixture is torn down.
    void TearDown() override { gate.release(); }

    TestWorld w;
    Gate gate;
    int built_with = 0;
    bool prepared_elsewhere = false;
};

TEST_F(SceneLoadTest, DestinationWaitsForActivationAndPreparation) {
    auto load = w->scenes().load_async("Level");
    // Forbidden before the first frame runs, so the switch has no chance to happen early.
    load->set_allow_scene_activation(false);
    w.frames(3);
    EXPECT_EQ(w->scenes().active_scene(), "Menu");
    // Only an upper bound: whether the preparation's first report has arrived by now depends on
    // thread timing.
    EXPECT_LE(load->progress(), 0.9f);

    gate.release();
    // Prepared, but activation is not allowed: it stays at 0.9 and out of sight.
    for (int i = 0; i < 200 && load->progress() < 0.9f; ++i) {
        // No frames run in this loop, so progress can rise only through the preparation's own
        // thread. The count bounds the wait at 200 sleeps if it never gets there.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    w.frames(3);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(w->scenes().active_scene(), "Menu");
    EXPECT_FALSE(load->is_done());

    load->set_allow_scene_activation(true);
    w.frames(1);
    EXPECT_EQ(w->scenes().active_scene(), "Menu") << "the frame that allowed activation is still the old scene's";
    w.frames(1);
    EXPECT_EQ(w->scenes().active_scene(), "Level");
    EXPECT_TRUE(load->is_done());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(built_with, 42);
    EXPECT_TRUE(prepared_elsewhere) << "preparation runs off the main thread";
    EXPECT_EQ(w->find("Menu"), nullptr);
    EXPECT_NE(w->find("Track"), nullptr);
}

TEST_F(SceneLoadTest, SlowPreparationHoldsTheCurrentSceneEvenWithActivationAllowed) {
    auto load = w->scenes().load_async("Level");
    // Waits for the report of 0.5 to show. The shut gate keeps the preparation from going further,
    // so the value checked below cannot have moved on.
    for (int i = 0; i < 2000 && load->progress() == 0.0f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w.frames(1);
    }
    w.frames(20);
    EXPECT_EQ(w->scenes().active_scene(), "Menu");
    // Preparation fills the first 0.9 of the progress, so a report of 0.5 reads as 0.5 * 0.9 =
    // 0.45.
    EXPECT_NEAR(load->progress(), 0.45f, 1e-6) << "progress follows what the preparation reports";
    gate.release();
    for (int i = 0; i < 2000 && w->scenes().active_scene() != "Level"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w.frames(1);
    }
    EXPECT_EQ(w->scenes().active_scene(), "Level");
}

TEST_F(SceneLoadTest, WaitForPreparationMakesFixedClockRunsRepeatable) {
    w->scenes().set_wait_for_preparation(true);
    auto load = w->scenes().load_async("Level");
    // The gate has to be opened from another thread: the frames below block this one until the
    // preparation is done, so a release placed after them would never be reached. Two frames are
    // enough however long the 30 ms turn out in real time.
    std::thread opener([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gate.release();
    });
    w.frames(2);
    opener.join();
    EXPECT_EQ(w->scenes().active_scene(), "Level");
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndIgnored) {
    w->scenes().load("Nowhere");
    w.frames(1);
    EXPECT_EQ(w->scenes().active_scene(), "Menu");
    EXPECT_TRUE(engine::debug_log().contains("Scene 'Nowhere' is not known"));
}

}  // namespace

namespace {

// A scene whose build or preparation throws, as a malformed course file would make it.
TEST(SceneFailure, ABuildThatThrowsLeavesTheGameInTheFallbackSceneWithAMessage) {
    TestWorld w;
    testing_support::ExpectedErrors bad_course("course file: line 3: expected a number");
    testing_support::ExpectedErrors no_course("no such course");
    w->scenes().register_scene(
        "Splash", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Menu"); }});
    w->scenes().register_scene("Level", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                             // Made before the throw, so there is something
                                             // half-built for the failure to clear away.
                                             world.create_object("Half a track");
                                             throw std::runtime_error("course file: line 3: expected a number");
                                         }});
    w->scenes().register_scene("Broken",
                               {[](engine::LoadProgress&) -> std::shared_ptr<engine::SceneAssets> {
                                    throw std::runtime_error("no such course");
                                },
                                [](engine::World& world, engine::SceneAssets*) { world.create_object("Never"); }});
    w->scenes().set_fallback_scene("Splash");
    w->scenes().switch_now("Splash");

    w->scenes().load("Level");
    w.frames(2);
    EXPECT_EQ(w->scenes().active_scene(), "Splash");
    EXPECT_NE(w->find("Menu"), nullptr);
    EXPECT_EQ(w->find("Half a track"), nullptr) << "a half-built scene is cleared";
    EXPECT_TRUE(engine::debug_log().contains("Error in scene Level (build): course file: line 3: expected a number"));
    EXPECT_EQ(bad_course.seen(), 1) << "a failed build is reported once";
    EXPECT_EQ(w->service<engine::ToastBoard>().current(),
              std::optional<std::string>("Couldn't open Level: course file: line 3: expected a number"));

    // A preparation that fails leaves the current scene standing, from a background load too.
    engine::Object* menu = w->find("Menu");
    w->scenes().load("Broken");
    w.frames(1);
    // The same address, not just the same name: the failed preparation left the scene's objects
    // alone, where the failed build above had to make the fallback scene anew.
    EXPECT_EQ(w->find("Menu"), menu);
    // Makes the failure arrive within a fixed number of frames instead of whenever the
    // preparation's thread gets to it.
    w->scenes().set_wait_for_preparation(true);
    auto load = w->scenes().load_async("Broken");
    w.frames(3);
    EXPECT_TRUE(load->is_done()) << "the loading screen must not wait for ever";
    EXPECT_EQ(w->scenes().active_scene(), "Splash");
    EXPECT_EQ(w->find("Never"), nullptr);
    EXPECT_TRUE(engine::debug_log().contains("Error in scene Broken (prepare): no such course"));
    w.frames(5);
}

}  // namespace

// A scene whose preparation depends on the world's state plans it on the main thread when the load
// starts; what it read then is what the preparation, off the main thread, works from.
TEST(ScenePlan, ThePlanReadsTheWorldWhenTheLoadStartsAndThePreparationRunsOffTheMainThread) {
    TestWorld w;
    std::thread::id planned_on;
    int built_with = 0;
    bool prepared_elsewhere = false;
    engine::SceneDefinition level;
    level.plan = [&](engine::World& world) -> engine::SceneDefinition::Preparation {
        planned_on = std::this_thread::get_id();
        const int chosen = world.prefs().get_int("LEVEL");
        // The choice is captured by value, so the preparation never touches the world or its prefs
        // from the other thread.
        return [chosen](engine::LoadProgress&) -> std::shared_ptr<engine::SceneAssets> {
            auto a = std::make_shared<Prepared>();
            a->prepared_on = std::this_thread::get_id();
            a->value = chosen;
            return a;
        };
    };
    level.build = [&](engine::World&, engine::SceneAssets* assets) {
        auto* p = dynamic_cast<Prepared*>(assets);
        built_with = p ? p->value : -1;
        prepared_elsewhere = p && p->prepared_on != std::this_thread::get_id();
    };
    w->scenes().register_scene("Level", level);

    w.prefs().set_int("LEVEL", 7);
    auto load = w->scenes().load_async("Level");
    // Changed after the load started: the preparation keeps what the plan read.
    w.prefs().set_int("LEVEL", 3);
    // Waiting for preparation is not switched on here, so real time has to pass between frames;
    // 600 rounds bound it.
    for (int i = 0; i < 600 && !load->is_done(); ++i) {
        w.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->is_done());
    // A default thread id matches no running thread, so this also shows that the plan ran at all.
    EXPECT_EQ(planned_on, std::this_thread::get_id());
    EXPECT_TRUE(prepared_elsewhere);
    EXPECT_EQ(built_with, 7);

    // A direct load plans and prepares on the spot, with the world as it is then.
    ASSERT_TRUE(w->scenes().switch_now("Level"));
    // The plan ran again and read the 3 set after the first load began; reusing the earlier
    // preparation would have given 7.
    EXPECT_EQ(built_with, 3);
}
