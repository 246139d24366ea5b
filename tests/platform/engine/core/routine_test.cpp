// Timed routines: waits in game time, handles, restarts refused, routines ending with objects.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Notes the frame number at every resumption, so a test can check both how many waits ended and on
// which frame each one did.
struct Ticker : engine::Component {
    std::vector<std::int64_t> resumed_frames;
    bool finished = false;
    // Each pass suspends once, so `times` waits give `times` entries. `finished` is set only when
    // the loop runs out; a routine stopped midway leaves it false.
    engine::Routine Wait(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await engine::wait_seconds(seconds);
            resumed_frames.push_back(time().frame_count());
        }
        finished = true;
    }
    // The throw comes after one suspension, so the error surfaces while a later frame runs and not
    // inside the test's own call to start_routine.
    engine::Routine Explode() {
        co_await engine::next_frame();
        throw std::runtime_error("routine blew up");
    }
};

TEST(Routine, WaitEndsOnTheFirstFrameAfterItHasElapsed) {
    // 10 frames per second: a wait of 0.25 s begun at t = 0.1 ends at t = 0.4, frame 5.
    TestWorld w(0.1f);
    auto& t = w->create_object("o").add_component<Ticker>();
    w.frames(2);
    t.start_routine(t.Wait(0.25f, 1));
    w.frames(5);
    ASSERT_EQ(t.resumed_frames.size(), 1u);
    // The wait is due at 0.1 + 0.25 = 0.35 s, which falls between the frames at 0.3 s and 0.4 s,
    // so the later one ends it.
    EXPECT_EQ(t.resumed_frames[0], 5);
}

// Three waits of 0.02 s add up to 0.06 s, less than two frames of 0.033 s. They still take three
// frames, because a wait begun on resuming is not also ended in that same frame.
TEST(Routine, ShortWaitsStepOncePerFrameAtLowFrameRates) {
    TestWorld w(1.0f / 30.0f);
    auto& t = w->create_object("o").add_component<Ticker>();
    w.frames(1);
    t.start_routine(t.Wait(0.02f, 3));
    w.frames(3);
    EXPECT_EQ(t.resumed_frames, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST(Routine, ZeroWaitStillWaitsForTheNextFrame) {
    TestWorld w;
    auto& t = w->create_object("o").add_component<Ticker>();
    w.frames(1);
    t.start_routine(t.Wait(0.0f, 1));
    // Checked before another frame runs: even a wait of zero must not complete inside
    // start_routine.
    EXPECT_TRUE(t.resumed_frames.empty());
    w.frames(1);
    EXPECT_EQ(t.resumed_frames.size(), 1u);
}

// The step number counts the waits passed: 0 up to the first resumption, 1 while held at the
// second wait, then -1 once the body has ended.
TEST(Routine, StepNumberIsZeroAtCreationAndMinusOneWhenFinished) {
    TestWorld w(0.1f);
    auto& t = w->create_object("o").add_component<Ticker>();
    w.frames(1);
    engine::Routine r = t.Wait(0.1f, 2);
    EXPECT_EQ(r.state(), 0);
    // A routine cannot be rewound, not even one that has not started; running it again takes a new
    // call of the component's method.
    EXPECT_THROW(r.reset(), engine::NotSupportedError);
    // The routine is moved into the scheduler, so from here on its progress is read through the
    // handle and no longer through `r`.
    auto h = t.start_routine(std::move(r));
    EXPECT_EQ(h.step(), 0);
    w.frames(1);
    EXPECT_EQ(h.step(), 1);
    w.frames(1);
    EXPECT_EQ(h.step(), -1);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(t.finished);
}

// Both objects run the same method of the same component type, so only the handle tells the two
// routines apart. The stopped one keeps its 2 resumptions while the other goes on to all 5.
TEST(Routine, StoppingAHandleStopsExactlyThatInstance) {
    TestWorld w(0.1f);
    auto& a = w->create_object("a").add_component<Ticker>();
    auto& b = w->create_object("b").add_component<Ticker>();
    w.frames(1);
    auto ha = a.start_routine(a.Wait(0.1f, 5));
    auto hb = b.start_routine(b.Wait(0.1f, 5));
    w.frames(2);
    a.stop_routine(ha);
    w.frames(3);
    EXPECT_EQ(a.resumed_frames.size(), 2u);
    EXPECT_EQ(b.resumed_frames.size(), 5u);
    EXPECT_FALSE(ha.running());
    // A stopped routine reports -1 just as a finished one does; `finished` on the component is
    // what separates the two.
    EXPECT_EQ(ha.step(), -1);
    EXPECT_TRUE(b.finished);
}

TEST(Routine, RoutinesEndWithTheirObjectDestroyedOrDeactivated) {
    TestWorld w(0.1f);
    auto& gone = w->create_object("gone").add_component<Ticker>();
    engine::Object& hidden_obj = w->create_object("hidden");
    auto& hidden = hidden_obj.add_component<Ticker>();
    w.frames(1);
    gone.start_routine(gone.Wait(0.1f, 10));
    auto hh = hidden.start_routine(hidden.Wait(0.1f, 10));
    w.frames(1);
    EXPECT_EQ(hidden.resumed_frames.size(), 1u);
    // `gone` is not read after this line, since its component goes with the object. The running
    // count at the end covers its routine.
    w->destroy(gone.object());
    hidden_obj.set_active(false);
    w.frames(5);
    EXPECT_EQ(hidden.resumed_frames.size(), 1u);
    EXPECT_FALSE(hh.running());
    EXPECT_EQ(w->routines().running_count(), 0u);
}

// Frames go on at scale 0 but game time does not, so ten of them bring the wait no closer to its
// end. Once the scale is 1 again, the same wait completes without being restarted.
TEST(Routine, TimeScaleZeroHoldsWaits) {
    TestWorld w(0.1f);
    auto& t = w->create_object("o").add_component<Ticker>();
    w.frames(1);
    t.start_routine(t.Wait(0.1f, 1));
    w->time().set_time_scale(0);
    w.frames(10);
    EXPECT_TRUE(t.resumed_frames.empty());
    w->time().set_time_scale(1);
    w.frames(2);
    EXPECT_EQ(t.resumed_frames.size(), 1u);
}

TEST(Routine, ErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    TestWorld w(0.1f);
    testing_support::ExpectedErrors blew_up("routine blew up");
    auto& t = w->create_object("Clock").add_component<Ticker>();
    w.frames(1);
    // The failing routine is started first and throws on the next frame, while the other still has
    // waits to go, so `finished` shows that the scheduler carried on past the error.
    auto bad = t.start_routine(t.Explode());
    auto good = t.start_routine(t.Wait(0.1f, 3));
    w.frames(4);
    EXPECT_TRUE(engine::debug_log().contains("Error in Clock / Ticker (routine): routine blew up"));
    EXPECT_EQ(blew_up.seen(), 1) << "the routine ends at its error";
    EXPECT_EQ(bad.step(), -1);
    EXPECT_TRUE(t.finished);
}

// A routine that restarts itself each cycle, as the game's countdowns do.
struct Countdown : engine::Component {
    // Counts down once per cycle: from 3, Tick restarts itself at 2 and at 1 and stops at 0, which
    // makes three cycles.
    int left = 3;
    engine::RoutineHandle current;
    engine::Routine Tick() {
        co_await engine::wait_seconds(1.0f);
        if (--left > 0) current = start_routine(Tick());
    }
};

TEST(Routine, SelfRestartingRoutineRunsEachCycleAsAFreshInstance) {
    TestWorld w(0.25f);
    auto& c = w->create_object("o").add_component<Countdown>();
    w.frames(1);
    c.current = c.start_routine(c.Tick());
    // A copy is needed because Tick overwrites `current` with the handle of the next instance.
    auto first = c.current;
    w.run_for(1.0);
    EXPECT_EQ(c.left, 2);
    EXPECT_FALSE(first == c.current);
    EXPECT_EQ(first.step(), -1);
    // Stopping the handle of the copy now running ends the chain.
    c.stop_routine(c.current);
    w.run_for(3.0);
    EXPECT_EQ(c.left, 2);
}

}  // namespace

// Starts a farewell routine from its own destroy step, as a component that fades out would.
struct Farewell : engine::Component {
    // The list belongs to the test, so it can still be read after the component is gone.
    std::vector<int>* steps;
    explicit Farewell(std::vector<int>* s) : steps(s) {}
    engine::Routine Wave() {
        for (int i = 0;; ++i) {
            // Recorded ahead of the first wait, so even a routine that ran only as far as that
            // wait would leave an entry.
            steps->push_back(i);
            co_await engine::wait_seconds(0.1f);
            // Reads the owner: freed memory if the routine outlived it.
            if (object().name().empty()) co_return;
        }
    }
    void on_destroy() override { last = start_routine(Wave()); }
    engine::RoutineHandle last;
};

TEST(Routine, ARoutineStartedWhileItsOwnerIsDestroyedIsRefused) {
    TestWorld w;
    std::vector<int> steps;
    engine::Object& o = w->create_object("Flag");
    o.add_component<Farewell>(&steps);
    w.frames(1);
    w->destroy(o);
    w.frames(30);
    EXPECT_TRUE(steps.empty()) << "the routine must not run at all";
    EXPECT_EQ(w->routines().running_count(), 0u);
    EXPECT_TRUE(engine::debug_log().contains("Routine not started on Flag / Farewell: it is being destroyed"));
    // The same holds when the whole scene goes at once.
    w->create_object("Flag2").add_component<Farewell>(&steps);
    w.frames(1);
    // The steps list is shared with the first half, so it must still be empty after this second
    // way of being destroyed.
    w->clear_scene();
    w.frames(30);
    EXPECT_TRUE(steps.empty());
}
