// Objects, the component life cycle, look-ups, destroys and error isolation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Records every life-cycle call into a shared journal.
struct Recorder : engine::Component {
    std::vector<std::string>* journal;
    std::string label;
    int order;
    Recorder(std::vector<std::string>* j, std::string l, int o = 0) : journal(j), label(std::move(l)), order(o) {}
    int execution_order() const override { return order; }
    void note(const char* what) { journal->push_back(label + "." + what); }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
};

struct Thrower : engine::Component {
    void update() override { throw std::runtime_error("wheel fell off"); }
};

struct Counter : engine::Component {
    int updates = 0;
    void update() override { ++updates; }
};

TEST(World, LifeCycleRunsWakeEnableStartThenFrameSteps) {
    std::vector<std::string> j;  // outlives the world, which still reports on teardown
    TestWorld w;
    w->create_object("car").add_component<Recorder>(&j, "r");
    w->wake_pending();
    EXPECT_EQ(j, (std::vector<std::string>{"r.awake", "r.enable"}));
    w.frames(2);
    EXPECT_EQ(j, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.update"}));
}

TEST(World, ExecutionOrderMakesOneTypeStartAfterAnotherInTheSameFrame) {
    std::vector<std::string> j;  // outlives the world, which still reports on teardown
    TestWorld w;
    // Created first, but ordered later.
    w->create_object("late").add_component<Recorder>(&j, "late", 10);
    w->create_object("early").add_component<Recorder>(&j, "early", -10);
    w.frames(1);
    std::vector<std::string> starts;
    for (auto& s : j)
        if (s.ends_with(".start") || s.ends_with(".update")) starts.push_back(s);
    EXPECT_EQ(starts, (std::vector<std::string>{"early.start", "late.start", "early.update", "late.update"}));
}

TEST(World, FindSeesActiveObjectsOnlyAndNotThoseBeingDestroyed) {
    TestWorld w;
    engine::Object& a = w->create_object("SOUND");
    a.set_tag("FL_WHEEL");
    engine::Object& parent = w->create_object("Panel");
    engine::Object& child = w->create_object("Button", &parent);
    EXPECT_EQ(w->find("SOUND"), &a);
    EXPECT_EQ(w->find_with_tag("FL_WHEEL"), &a);
    EXPECT_EQ(w->find("Button"), &child);

    parent.set_active(false);
    EXPECT_EQ(w->find("Button"), nullptr) << "a child of a hidden parent is inactive";
    EXPECT_EQ(w->find("Panel"), nullptr);

    w->destroy(a);
    EXPECT_EQ(w->find("SOUND"), nullptr);
    EXPECT_EQ(w->object_count(), 3u) << "the object stays until the end of the frame";
    w.frames(1);
    EXPECT_EQ(w->object_count(), 2u);
    EXPECT_EQ(w->find("sound"), nullptr) << "names are case-sensitive";
}

TEST(World, DestroyRunsDisableAndDestroyForChildrenAtEndOfFrame) {
    std::vector<std::string> j;  // outlives the world, which still reports on teardown
    TestWorld w;
    engine::Object& car = w->create_object("car");
    car.add_component<Recorder>(&j, "car");
    w->create_object("wheel", &car).add_component<Recorder>(&j, "wheel");
    w.frames(1);
    j.clear();
    w->destroy(car);
    EXPECT_TRUE(j.empty());
    w.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"wheel.disable", "wheel.destroy", "car.disable", "car.destroy"}));
    EXPECT_EQ(w->object_count(), 0u);
}

TEST(World, InactiveObjectWakesWhenFirstActivated) {
    std::vector<std::string> j;  // outlives the world, which still reports on teardown
    TestWorld w;
    engine::Object& o = w->create_object("dialog");
    o.set_active(false);
    o.add_component<Recorder>(&j, "d");
    w.frames(3);
    EXPECT_TRUE(j.empty());
    o.set_active(true);
    w.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"d.awake", "d.enable", "d.start", "d.update"}));
    j.clear();
    o.set_active(false);
    EXPECT_EQ(j, (std::vector<std::string>{"d.disable"}));
}

TEST(World, DisabledComponentSkipsFrameStepsAndStartsOnlyWhenEnabled) {
    TestWorld w;
    auto& c = w->create_object("o").add_component<Counter>();
    c.set_enabled(false);
    w.frames(3);
    EXPECT_EQ(c.updates, 0);
    c.set_enabled(true);
    w.frames(2);
    EXPECT_EQ(c.updates, 2);
}

// On its first update turns one component off and another on.
struct Switch : engine::Component {
    engine::Component* off = nullptr;
    engine::Component* on = nullptr;
    int order = 0;
    int execution_order() const override { return order; }
    void update() override {
        if (off) off->set_enabled(false);
        if (on) on->set_enabled(true);
        off = on = nullptr;
    }
};

// Has a late step only, so the update pass has nothing to do with it.
struct LateOnly : engine::Component {
    int lates = 0;
    void late_update() override { ++lates; }
};

TEST(World, APassSkipsWhatIsTurnedOffDuringItAndLeavesWhatIsTurnedOnForTheNextFrame) {
    std::vector<std::string> j;  // outlives the world, which still reports on teardown
    TestWorld w;
    w->create_object("first").add_component<Recorder>(&j, "first", 0);
    auto& sw = w->create_object("switch").add_component<Switch>();
    sw.order = 1;
    auto& late = w->create_object("late").add_component<LateOnly>();
    auto& turned_off = w->create_object("off").add_component<Recorder>(&j, "off", 2);
    auto& turned_on = w->create_object("on").add_component<Recorder>(&j, "on", 3);
    w->create_object("last").add_component<Recorder>(&j, "last", 4);
    // Most components lack an update, as in a level, so the pass goes by its list of places.
    for (int i = 0; i < 12; ++i) w->create_object("scenery").add_component<LateOnly>();
    turned_on.set_enabled(false);
    w.frames(1);
    j.clear();
    sw.off = &turned_off;
    sw.on = &turned_on;
    w.frames(2);
    EXPECT_EQ(j, (std::vector<std::string>{"first.update", "off.disable", "on.enable", "last.update", "on.start",
                                           "first.update", "on.update", "last.update"}));
    EXPECT_EQ(late.lates, 3) << "a component without an update still has its late step";
}

// Once armed, switches to another scene on its next update, which clears the table under the pass.
struct SceneSwitch : engine::Component {
    bool armed = false;
    int execution_order() const override { return 1; }
    void update() override {
        if (armed) world().scenes().switch_now("B");
        armed = false;
    }
};

TEST(World, APassGoesOnPlaceByPlaceOverATableClearedUnderIt) {
    std::vector<std::string> j;  // outlives the world, which still reports on teardown
    TestWorld w;
    w->scenes().register_scene("A", {nullptr, [&j](engine::World& world, engine::SceneAssets*) {
                                         world.create_object("a0").add_component<Recorder>(&j, "a0", 0);
                                         world.create_object("a2").add_component<Recorder>(&j, "a2", 2);
                                     }});
    w->scenes().register_scene("B", {nullptr, [&j](engine::World& world, engine::SceneAssets*) {
                                         world.create_object("b").add_component<Recorder>(&j, "b", -5);
                                     }});
    engine::Object& kept = w->create_object("kept");
    kept.keep_across_scene_loads();
    auto& sw = kept.add_component<SceneSwitch>();
    kept.add_component<Recorder>(&j, "k", 3);
    kept.add_component<Recorder>(&j, "k2", 5);
    // Most components lack an update, as in a level, so the pass goes by its list of places.
    for (int i = 0; i < 12; ++i) kept.add_component<LateOnly>();
    w->scenes().switch_now("A");
    w.frames(1);
    j.clear();
    sw.armed = true;
    w.frames(1);
    // The table was [12 late-only, a0, switch, a2, k, k2]; packed and with the new scene it is
    // [12 late-only, switch, k, k2, b]. The pass goes on at the place after the switch's old one:
    // k2, then b, not started yet. k moved to a place already passed.
    EXPECT_EQ(j, (std::vector<std::string>{"a0.update", "a0.disable", "a0.destroy", "a2.disable", "a2.destroy",
                                           "b.awake", "b.enable", "k2.update"}));
    j.clear();
    w.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"b.start", "b.update", "k.update", "k2.update"}));
}

TEST(World, ErrorInOneComponentIsLoggedWithNamesAndTheFrameGoesOn) {
    TestWorld w;
    testing_support::ExpectedErrors broken("wheel fell off");
    w->create_object("Broken_Car").add_component<Thrower>();
    auto& after = w->create_object("healthy").add_component<Counter>();
    w.frames(3);
    EXPECT_EQ(broken.seen(), 3) << "once a frame";
    EXPECT_EQ(after.updates, 3);
    EXPECT_TRUE(engine::debug_log().contains("Error in Broken_Car / Thrower (update): wheel fell off"));
    EXPECT_NE(w->last_error().find("Broken_Car"), std::string::npos);
}

// Destroys its object in its first update.
struct Short_Lived : engine::Component {
    std::vector<std::string>* journal = nullptr;
    void update() override {
        journal->push_back("update");
        world().destroy(object());
    }
    void on_destroy() override { journal->push_back("destroy"); }
};

struct Late_Noter : engine::Component {
    std::vector<std::string>* journal = nullptr;
    void late_update() override { journal->push_back("late_update"); }
};

struct Noting_Observer : engine::FrameObserver {
    std::vector<std::string>* journal = nullptr;
    void after_frame(engine::World&) override { journal->push_back("observer"); }
};

TEST(World, ThePartsJoinTheFrameAtTheirPointsInFrameOrder) {
    using Point = engine::World::FramePoint;
    TestWorld w;
    std::vector<std::string> j;
    Noting_Observer observer;
    observer.journal = &j;
    w->add_observer(&observer);
    w->at_frame_point(Point::after_frame, [&j] { j.push_back("after_frame"); });
    w->at_frame_point(Point::end_of_frame, [&j] { j.push_back("end_of_frame"); });
    w->at_frame_point(Point::after_late_steps, [&j] { j.push_back("after_late_steps"); });
    w->at_frame_point(Point::end_of_frame, [&j] { j.push_back("end_of_frame 2"); });
    w->create_object("Spark").add_component<Short_Lived>().journal = &j;
    w->create_object("Camera").add_component<Late_Noter>().journal = &j;
    w.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"update", "late_update", "after_late_steps", "observer", "destroy",
                                           "end_of_frame", "end_of_frame 2", "after_frame"}));
    j.clear();
    w.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"late_update", "after_late_steps", "observer", "end_of_frame",
                                           "end_of_frame 2", "after_frame"}));
    w->remove_observer(&observer);
}

TEST(World, APartAddedWhileItsPointRunsJoinsFromTheNextFrame) {
    using Point = engine::World::FramePoint;
    TestWorld w;
    int late = 0;
    bool added = false;
    w->at_frame_point(Point::end_of_frame, [&] {
        if (added) return;
        added = true;
        w->at_frame_point(Point::end_of_frame, [&late] { ++late; });
    });
    w.frames(1);
    EXPECT_EQ(late, 0);
    w.frames(2);
    EXPECT_EQ(late, 2);
}

TEST(World, KeptObjectsSurviveASceneChangeAndOthersGo) {
    TestWorld w;
    w->scenes().register_scene("A", {nullptr, [](engine::World& world, engine::SceneAssets*) {
                                         world.create_object("SOUND").keep_across_scene_loads();
                                         world.create_object("Menu");
                                     }});
    w->scenes().register_scene(
        "B", {nullptr, [](engine::World& world, engine::SceneAssets*) { world.create_object("Track"); }});
    w->scenes().switch_now("A");
    engine::Object* sound = w->find("SOUND");
    w->scenes().load("B");
    EXPECT_NE(w->find("Menu"), nullptr) << "a load replaces the scene at the end of the frame";
    w.frames(1);
    EXPECT_EQ(w->scenes().active_scene(), "B");
    EXPECT_EQ(w->find("Menu"), nullptr);
    EXPECT_EQ(w->find("SOUND"), sound);
    EXPECT_NE(w->find("Track"), nullptr);
}

struct FixedStepCounter : engine::Component {
    int steps = 0;
    void fixed_update() override { ++steps; }
};

// Physics keeps up with game time at every frame rate the game allows, slow ones too (a busy phone
// at 5 frames a second): otherwise a car drives less road per second of game time there, and the
// level's clock runs on while the car falls behind. Past the longest frame Time allows, game time
// itself is capped, and physics still matches it.
TEST(World, FixedStepsKeepUpWithGameTimeAtEveryFrameLength) {
    for (const float frame : {1.0f / 144, 1.0f / 60, 1.0f / 20, 0.1f, 0.2f, 0.25f, 0.5f}) {
        SCOPED_TRACE(frame);
        TestWorld w(frame);
        auto& counter = w->create_object("Stepper").add_component<FixedStepCounter>();
        w.frames(static_cast<int>(std::ceil(3.0f / frame)));
        const double game_time = w->time().time() + w->time().delta_time();
        EXPECT_NEAR(counter.steps, game_time / w->time().fixed_delta_time(), 1.5);
        EXPECT_GE(game_time, 2.9 * std::min(1.0f, engine::Time::kMaxFrameDelta / frame));
    }
}

TEST(World, TimeScaleScalesFrameTimeButNotUnscaledTime) {
    TestWorld w(0.1f);
    w.frames(1);
    w->time().set_time_scale(0.5f);
    w.frames(2);
    EXPECT_NEAR(w->time().time(), 0.1, 1e-6);
    EXPECT_NEAR(w->time().unscaled_time(), 0.2, 1e-6);
    EXPECT_FLOAT_EQ(w->time().delta_time(), 0.05f);
}

}  // namespace

namespace {

TEST(World, ShowingAParentLeavesItsHiddenChildrenAsleep) {
    TestWorld w;
    engine::Object& stand = w->create_object("Stand");
    engine::Object& car1 = w->create_object("Car 1", &stand);
    engine::Object& car2 = w->create_object("Car 2", &stand);
    auto& shown = car1.add_component<Counter>();
    auto& hidden = car2.add_component<Counter>();
    w.frames(1);
    car2.set_active(false);
    stand.set_active(false);
    w.frames(1);
    stand.set_active(true);
    w.frames(3);
    EXPECT_EQ(shown.updates, 4);
    EXPECT_EQ(hidden.updates, 1) << "a child hidden itself stays hidden when its parent is shown";
    stand.set_active(false);
    car2.set_active(true);
    w.frames(2);
    EXPECT_EQ(hidden.updates, 1);
    stand.set_active(true);
    w.frames(2);
    EXPECT_EQ(hidden.updates, 3);
    EXPECT_EQ(shown.updates, 6);
}

}  // namespace

namespace {

struct Tally {
    int value = 0;
};
struct Made {
    explicit Made(engine::World& w) : counter(&w.service<Tally>()) {}
    Tally* counter;
};

}  // namespace

TEST(World, ServicesAreOnePerTypeAndWorldAndThePutInOneWins) {
    TestWorld a, b;
    // Asked for again and again, each world keeps giving its own one.
    Tally& in_a = a->service<Tally>();
    in_a.value = 7;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&a->service<Tally>(), &in_a);
        EXPECT_EQ(b->service<Tally>().value, 0);
        EXPECT_NE(&b->service<Tally>(), &in_a);
    }
    EXPECT_EQ(a->find_service<Tally>(), &in_a);
    // A service made from another finds the one the world already has.
    EXPECT_EQ(a->service<Made>().counter, &in_a);
    // One put in replaces the one asked for before, in this world only.
    auto put = std::make_shared<Tally>();
    put->value = 3;
    a->set_service<Tally>(put);
    EXPECT_EQ(&a->service<Tally>(), put.get());
    EXPECT_EQ(a->find_service<Tally>(), put.get());
    EXPECT_EQ(b->service<Tally>().value, 0);
    // Put in before the first ask, it is the one asked for.
    TestWorld c;
    auto first = std::make_shared<Tally>();
    c->set_service<Tally>(first);
    EXPECT_EQ(&c->service<Tally>(), first.get());
}
