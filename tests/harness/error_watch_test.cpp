// The test harness's watch on worlds' errors: a planted component that throws fails the test it
// runs in, in a test world or any other world, unless the test expects that error; an expected
// error that never comes fails too.

#include "support/error_watch.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Throws from every frame step, as a broken component of the game would.
struct Throws_Each_Frame : engine::Component {
    // The message is what the tests match on. The logged line puts the object, the component type
    // and the step in front of it, as in "Error in Caller / Throws_Each_Frame (update): ...".
    void update() override { throw std::runtime_error("the ad agent is gone"); }
};

// Throws only when its object is destroyed. The test that uses it destroys nothing itself, so the
// error comes while the world is being torn down.
struct Throws_On_Destroy : engine::Component {
    void on_destroy() override { throw std::runtime_error("left a dangling sound"); }
};

// Its message shares no text with that of Throws_Each_Frame, so an expectation set for one cannot
// match the other.
struct Throws_Other : engine::Component {
    void update() override { throw std::runtime_error("out of road"); }
};

struct Quiet : engine::Component {
    int updates = 0;
    void update() override { ++updates; }
};

TEST(ErrorWatch, AComponentThatThrowsEveryFrameFailsTheTestWithItsLoggedLine) {
    // The macro passes only if the block gives exactly one non-fatal failure containing the text,
    // so one component runs for one frame. The world lives inside the block, so whatever its
    // teardown reports is caught as well.
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld w;
            w->create_object("Caller").add_component<Throws_Each_Frame>();
            w.frames(1);
        },
        "Error in Caller / Throws_Each_Frame (update): the ad agent is gone");
}

TEST(ErrorWatch, EachFrameItThrowsIsAFailure) {
    // Two frames, two failures: the outer expectation sees both.
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Declared after the catcher, the world is destroyed before it, so failures reported
        // during teardown also land in the array and not in this test's own result.
        TestWorld w;
        w->create_object("Caller").add_component<Throws_Each_Frame>();
        w.frames(2);
    }
    // The catcher is gone by here, so these checks report to the real test. One throwing component
    // over 2 frames gives 2 entries.
    ASSERT_EQ(failures.size(), 2);
    for (int i = 0; i < failures.size(); ++i) EXPECT_TRUE(failures.GetTestPartResult(i).nonfatally_failed());
}

TEST(ErrorWatch, AnErrorInADestroyStepAtTheEndOfTheTestWorldFails) {
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld w;
            w->create_object("Radio").add_component<Throws_On_Destroy>();
            w.frames(1);
        },
        "Error in Radio / Throws_On_Destroy (on_destroy): left a dangling sound");
}

TEST(ErrorWatch, AWorldMadeWithoutTheTestWorldIsWatchedToo) {
    // The world is built and stepped by hand with no TestWorld in the block, so the watch cannot
    // depend on one being present.
    EXPECT_NONFATAL_FAILURE(
        {
            engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
            engine::World world(prefs, std::make_unique<engine::FixedClock>(1.0f / 60.0f), 1);
            world.create_object("Caller").add_component<Throws_Each_Frame>();
            world.step_frame();
        },
        "the ad agent is gone");
}

TEST(ErrorWatch, ASceneThatFailsToBuildFails) {
    // No frame is stepped: switch_now has to run the throwing build function itself for the
    // failure to appear.
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld w;
            w->scenes().register_scene(
                "Level", {nullptr, [](engine::World&, engine::SceneAssets*) { throw std::runtime_error("no road"); }});
            w->scenes().switch_now("Level");
        },
        "Error in scene Level (build): no road");
}

TEST(ErrorWatch, AnExpectedErrorPassesAndIsCounted) {
    TestWorld w;
    w.expect_errors("the ad agent is gone");
    auto& quiet = w->create_object("Other").add_component<Quiet>();
    w->create_object("Caller").add_component<Throws_Each_Frame>();
    w.frames(3);
    // 3 frames give 3 updates, so the throw in Caller neither ends the run of frames nor costs
    // Other its own update.
    EXPECT_EQ(quiet.updates, 3) << "the frame goes on past the error";
}

TEST(ErrorWatch, AnExpectationCountsTheErrorsItMatches) {
    TestWorld w;
    // Held by name, unlike w.expect_errors, so that the test can read seen(): one throw in each of
    // 4 frames makes 4.
    testing_support::ExpectedErrors gone("the ad agent is gone");
    w->create_object("Caller").add_component<Throws_Each_Frame>();
    w.frames(4);
    EXPECT_EQ(gone.seen(), 4);
}

TEST(ErrorWatch, AnErrorBesideTheExpectedOneStillFails) {
    // Two errors are logged in the one frame. The expectation takes the first component's, which
    // leaves the single failure the macro needs.
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld w;
            w.expect_errors("the ad agent is gone");
            w->create_object("Caller").add_component<Throws_Each_Frame>();
            w->create_object("Car").add_component<Throws_Other>();
            w.frames(1);
        },
        "Error in Car / Throws_Other (update): out of road");
}

TEST(ErrorWatch, AnExpectedErrorThatNeverComesFails) {
    // The missing error can only be known once the expectation ends, so the world has to go out of
    // scope inside the block.
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld w;
            w.expect_errors("the ad agent is gone");
            w->create_object("Other").add_component<Quiet>();
            w.frames(2);
        },
        "expected an error containing \"the ad agent is gone\"; none was logged");
}

}  // namespace
