// Weak references read as missing once their target is destroyed, and the world's live lists
// follow what is enabled and active.

#include "platform/engine/core/ref.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Builds small worlds, steps them by whole frames and checks what weak references and live lists
// report before and after each change. A destroy is queued and takes effect when the frame ends,
// so the tests run a frame before they expect a reference to read as null. Enabling and activating
// act at once, so the live list is checked straight after those calls.
struct Marker : engine::Component {};
struct Special : Marker {};

// Keeps a reference to another component and uses it every frame, as a camera follows a car.
struct Follower : engine::Component {
    engine::Ref<Marker> target;
    int seen = 0, skipped = 0;
    void update() override {
        // The reference converts to a plain pointer, null once the target is gone. It is looked up
        // afresh on each update, so no pointer is kept across frames.
        if (Marker* m = target)
            seen += m->object().name().empty() ? 0 : 1;
        else
            ++skipped;
    }
};

TEST(Ref, ReadsAsMissingOnceTheTargetIsDestroyedAndCallersSkip) {
    TestWorld w;
    engine::Object& car = w->create_object("Car");
    auto& marker = car.add_component<Marker>();
    auto& follower = w->create_object("Camera").add_component<Follower>();
    follower.target = marker;
    engine::Ref<engine::Object> car_ref = car;
    w.frames(2);
    EXPECT_EQ(follower.seen, 2);

    w->destroy(car);
    EXPECT_TRUE(car_ref) << "a destroy takes effect at the end of the frame";
    w.frames(1);
    EXPECT_FALSE(car_ref);
    EXPECT_TRUE(car_ref.expired());
    EXPECT_EQ(follower.target.get(), nullptr);
    w.frames(3);
    // Four frames have run since the destroy but three were skipped: in the first, the target
    // still existed while the updates ran.
    EXPECT_EQ(follower.skipped, 3);
}

TEST(Ref, ANewTargetInARecycledSlotIsNotTheOldOne) {
    TestWorld w;
    std::vector<engine::Ref<engine::Object>> old;
    for (int i = 0; i < 100; ++i) old.emplace_back(w->create_object("old" + std::to_string(i)));
    // Each reference converts to a pointer here because the objects are still alive; the destroys
    // wait for the next frame.
    for (engine::Object* o : old) w->destroy(*o);
    w.frames(1);
    // The new objects take the freed slots (and often the freed addresses).
    std::vector<engine::Ref<engine::Object>> fresh;
    for (int i = 0; i < 100; ++i) fresh.emplace_back(w->create_object("new" + std::to_string(i)));
    // A reference that checked just the slot or the address would now find one of the new objects.
    for (const auto& r : old) EXPECT_EQ(r.get(), nullptr);
    for (const auto& r : fresh) ASSERT_NE(r.get(), nullptr);
    EXPECT_EQ(fresh.front()->name(), "new0");
}

TEST(Ref, ConvertsToABaseAndComparesByTarget) {
    TestWorld w;
    auto& s = w->create_object("S").add_component<Special>();
    engine::Ref<Special> special = s;
    engine::Ref<Marker> base = special;
    engine::Ref<engine::Component> any = base;
    EXPECT_EQ(base.get(), &s);
    EXPECT_TRUE(any == base);
    EXPECT_FALSE(engine::Ref<Marker>{});
    EXPECT_FALSE(engine::Ref<Marker>{}.expired()) << "never set is not the same as gone";
}

TEST(Ref, AReferenceMayOutliveItsWorld) {
    // Declared outside the block so that it is still there to be read after the world's destructor
    // has run.
    engine::Ref<engine::Object> r;
    {
        TestWorld w;
        r = &w->create_object("Short-lived");
        EXPECT_TRUE(r);
    }
    EXPECT_FALSE(r);
}

TEST(LiveList, HoldsEnabledComponentsOnActiveObjectsOnly) {
    TestWorld w;
    // Asks the world again on each call, so every check sees the list as it is at that moment.
    auto count = [&w] { return w->live<engine::MeshRenderer>().size(); };
    engine::Object& shown = w->create_object("Shown");
    auto& a = shown.add_component<engine::MeshRenderer>();
    engine::Object& parent = w->create_object("Hidden course");
    engine::Object& child = w->create_object("Post", &parent);
    child.add_component<engine::MeshRenderer>();
    EXPECT_EQ(count(), 2u) << "listed as soon as made, so the first frame draws it";
    // The renderer sits on the child, so hiding the parent must also take the components of its
    // descendants off the list.
    parent.set_active(false);
    EXPECT_EQ(count(), 1u);
    a.set_enabled(false);
    EXPECT_EQ(count(), 0u);
    w.frames(1);
    parent.set_active(true);
    a.set_enabled(true);
    EXPECT_EQ(count(), 2u);
    w->destroy(child);
    w.frames(1);
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(*w->live<engine::MeshRenderer>().begin(), &a);
    EXPECT_EQ(w->live<engine::Camera>().size(), 0u);
}

}  // namespace

namespace {

TEST(Ref, ComparesWithPlainPointersAndNull) {
    TestWorld w;
    auto& m = w->create_object("M").add_component<Marker>();
    engine::Ref<Marker> r = m;
    Marker* raw = &m;
    EXPECT_TRUE(r == raw);
    EXPECT_TRUE(raw == r);
    EXPECT_FALSE(r == nullptr);
    EXPECT_EQ(r, raw);
    w->destroy(m.object());
    w.frames(1);
    // Both m and raw dangle by now, so the reference alone may still be used.
    EXPECT_TRUE(r == nullptr);
}

}  // namespace
