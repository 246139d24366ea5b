// Watched transforms: a write to one, or a new parent, lists its object once until the list is
// taken; unwatched objects and the watcher's own unnoted writes stay off it; a listed object that
// is destroyed leaves it. Components that hear contacts mark their object.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Object;
using engine::Vec3;
using testing_support::TestWorld;

// Taking empties the world's list, so each call sees only what was written since the one before.
// The names are sorted, so the order of the world's list does not matter, but repeats are kept: an
// object listed twice gives its name twice and fails the comparison.
std::vector<std::string> taken_names(engine::World& w) {
    std::vector<Object*> moved;
    w.take_moved_objects(moved);
    std::vector<std::string> names;
    for (Object* o : moved) names.push_back(o->name());
    std::sort(names.begin(), names.end());
    return names;
}

// `listed` is compared with the sorted result of taken_names, so its names must stand in
// alphabetical order. `what` also becomes the test's name through param_name, so it has to differ
// from case to case.
struct Case {
    const char* what;
    std::function<void(Object& watched, Object& plain, Object& holder)> act;
    std::vector<std::string> listed;
};

// Serves the TEST_P only, whose runs are named Writes/TransformWatch. The plain TESTs of the same
// name below do not use this fixture.
class TransformWatch : public ::testing::TestWithParam<Case> {};

TEST_P(TransformWatch, ListsWatchedObjectsOnceUntilTaken) {
    TestWorld w;
    Object& holder = w->create_object("Holder");
    Object& watched = w->create_object("Watched");
    Object& plain = w->create_object("Plain");
    watched.transform().watch_moves();
    // The holder is watched too, so the "a new parent" case shows that gaining a child does not
    // list the parent.
    holder.transform().watch_moves();
    EXPECT_TRUE(taken_names(w.world()).empty()) << "watching is no move";
    GetParam().act(watched, plain, holder);
    EXPECT_EQ(taken_names(w.world()), GetParam().listed);
    EXPECT_TRUE(taken_names(w.world()).empty()) << "taken once";
    // Listed again by the next write once taken.
    watched.transform().translate({0, 1, 0});
    // This runs after every case, so it also shows that neither an unnoted write nor a new parent
    // ends the watch.
    EXPECT_EQ(taken_names(w.world()), std::vector<std::string>{"Watched"});
}

INSTANTIATE_TEST_SUITE_P(
    Writes, TransformWatch,
    ::testing::Values(Case{"nothing written", [](Object&, Object&, Object&) {}, {}},
                      Case{"an unwatched object moves",
                           [](Object&, Object& p, Object&) {
                               p.transform().set_position({1, 2, 3});
                           },
                           {}},
                      Case{"three writes of one watched object",
                           [](Object& w, Object&, Object&) {
                               // Three different setters write the same object before anything is
                               // taken, and it must still give a single entry.
                               w.transform().set_position({1, 0, 0});
                               w.transform().set_local_euler_angles({0, 90, 0});
                               w.transform().set_local_scale({2, 2, 2});
                           },
                           {"Watched"}},
                      Case{"the same value written again",
                           [](Object& w, Object&, Object&) { w.transform().translate({}); },
                           {"Watched"}},
                      Case{"two watched objects move",
                           [](Object& w, Object&, Object& h) {
                               w.transform().turn(engine::Quat::euler({0, 10, 0}));
                               // The holder is written second but expected first, because
                               // taken_names sorts.
                               h.transform().set_rotation(engine::Quat::euler({0, 0, 5}));
                           },
                           {"Holder", "Watched"}},
                      Case{"a new parent", [](Object& w, Object&, Object& h) { w.set_parent(&h); }, {"Watched"}},
                      Case{"the watcher's own write",
                           [](Object& w, Object&, Object&) {
                               w.transform().set_pose_unnoted({4, 5, 6}, engine::Quat::euler({0, 30, 0}));
                           },
                           {}}),
    [](const ::testing::TestParamInfo<Case>& p) { return testing_support::param_name(p.param.what); });

TEST(TransformWatch, UnnotedWritesStillPlaceTheObjectAndKeepItsWatch) {
    TestWorld w;
    Object& parent = w->create_object("Parent");
    parent.transform().set_position({10, 0, 0});
    Object& o = w->create_object("Body", &parent);
    o.transform().watch_moves();
    // The pose is in world space although the object has a parent. The parent stands at x = 10,
    // unrotated and unscaled, so world x = 1 reads back as local x = 1 - 10 = -9.
    o.transform().set_pose_unnoted({1, 2, 3}, engine::Quat::euler({0, 90, 0}));
    EXPECT_NEAR(o.transform().position().x, 1, 1e-5f);
    EXPECT_NEAR(o.transform().local_position().x, -9, 1e-5f);
    EXPECT_NEAR(o.transform().euler_angles().y, 90, 1e-3f);
    EXPECT_TRUE(o.transform().watched());
    // An ordinary write after the unnoted one is listed as usual. The parent is not watched, so
    // only "Body" can appear.
    o.transform().translate({1, 0, 0});
    EXPECT_EQ(taken_names(w.world()), std::vector<std::string>{"Body"});
}

TEST(TransformWatch, ADestroyedListedObjectLeavesTheList) {
    TestWorld w;
    Object& gone = w->create_object("Gone");
    Object& stays = w->create_object("Stays");
    Object& child = w->create_object("Child", &gone);
    // All three are on the list before the destroy. The child is never destroyed by name: it has
    // to leave the list because its parent goes.
    for (Object* o : {&gone, &stays, &child}) {
        o->transform().watch_moves();
        o->transform().translate({1, 0, 0});
    }
    w->destroy(gone);
    // A destroy is carried out at the end of the frame, so one frame must run before the list is
    // taken. taken_names calls name() on each entry, so an entry left behind would point to an
    // object that is gone.
    w.frames(1);
    EXPECT_EQ(taken_names(w.world()), std::vector<std::string>{"Stays"});
}

// The handler is empty: overriding it is what counts, not what it does.
struct Hears : engine::Component {
    void on_collision_enter(const engine::Collision&) override {}
};
struct HearsTriggers : engine::Component {
    void on_trigger_enter(engine::Collider&) override {}
};
// Declares no handler of its own, so the override has to be recognised through inheritance.
struct HearsThroughItsBase : Hears {};
// Overrides a hook that has nothing to do with contacts, which must not count as hearing them.
struct Deaf : engine::Component {
    void update() override {}
};

TEST(TransformWatch, ObjectsKnowWhetherAComponentHearsContacts) {
    TestWorld w;
    struct Row {
        const char* what;
        std::function<void(Object&)> add;
        bool hears;
    };
    const Row rows[] = {
        {"nothing", [](Object&) {}, false},
        {"a collider and a deaf component",
         [](Object& o) {
             // A collider takes part in contacts but does not handle them, so it leaves the object
             // unmarked.
             o.add_component<engine::BoxCollider>(Vec3{1, 1, 1});
             o.add_component<Deaf>();
         },
         false},
        {"a collision handler", [](Object& o) { o.add_component<Hears>(); }, true},
        {"a trigger handler", [](Object& o) { o.add_component<HearsTriggers>(); }, true},
        {"a handler from its base", [](Object& o) { o.add_component<HearsThroughItsBase>(); }, true},
    };
    for (const Row& r : rows) {
        // Each row gets its own object, so a mark set by one row cannot reach the next. No frame
        // is run before the check: the answer must be right as soon as the component is added.
        Object& o = w->create_object(r.what);
        r.add(o);
        EXPECT_EQ(o.hears_contacts(), r.hears) << r.what;
    }
}

}  // namespace
