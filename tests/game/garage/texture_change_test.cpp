// The dressing components: the paint, rim or sticker variant and the driven-wheel marking chosen
// for the car to drive, on one slot of a renderer, when they start and on the next frame after a
// change.

#include "game/garage/Texture_Change.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "game/garage/Texture_Change_WheelDrive.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "support/test_world.hpp"

namespace {

// Builds a new material on every call, so two with the same name are still separate objects. The
// name is what slot() later reads to tell which variant was put on.
engine::MaterialPtr named(const std::string& name) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

// A renderer with two slots, "base" and "slot"; the component dresses slot 1.
struct Surface {
    // The object is held by reference and the renderer by raw pointer, so a Surface keeps neither
    // alive. Each test therefore declares its world first.
    explicit Surface(engine::World& w) : object(w.create_object("Surface")) {
        renderer = &object.add_component<engine::MeshRenderer>(engine::mesh_factory::box({1, 1, 1}),
                                                               std::vector{named("base"), named("slot")});
    }
    // Reads the renderer's list afresh on each call, so it sees whatever the last frame put there.
    // The index is unchecked and must be 0 or 1.
    std::string slot(std::size_t i = 1) const { return renderer->materials()[i]->name; }
    engine::Object& object;
    engine::MeshRenderer* renderer;
};

TEST(TextureChange, PutsTheSelectedVariantOfTheChosenCarOnItsSlot) {
    struct Case {
        const char* name;
        // Several flags may be set at once. The table fixes the order: paint goes before sticker,
        // sticker before rim, and with no flag the slot keeps its material.
        bool color, sticker, rim;
        // Preferences written before the first frame. A key left out stays absent, which is how
        // the default paint is tested.
        std::vector<std::pair<std::string, int>> keys;
        const char* expect;  // the slot's material after the first frame
    };
    // Stored choices count from 1, so paint 4 is the fourth entry. An absent paint means 1, while
    // 7, past the six variants, leaves "slot" in place. The smallest int has its own rows because
    // subtracting 1 from it before a range check would overflow.
    const Case cases[] = {
        {"car 2 paint 4",
         true,
         false,
         false,
         {{"SELECTED_CAR_INDEX", 2}, {"CAR_2_BUY", 1}, {"CAR_2_COLOR", 4}, {"CAR_1_COLOR", 2}},
         "v4"},
        {"car 2 paint absent",
         true,
         false,
         false,
         {{"SELECTED_CAR_INDEX", 2}, {"CAR_2_BUY", 1}, {"CAR_1_COLOR", 3}},
         "v1"},
        // Car 1 is driven while car 2 is not owned, and wears its own paint.
        {"car 2 not owned",
         true,
         false,
         false,
         {{"SELECTED_CAR_INDEX", 2}, {"CAR_2_BUY", 0}, {"CAR_2_COLOR", 4}, {"CAR_1_COLOR", 2}},
         "v2"},
        {"no such car", true, false, false, {{"SELECTED_CAR_INDEX", -1}, {"CAR_1_COLOR", 5}}, "v5"},
        {"smallest car index",
         true,
         false,
         false,
         {{"SELECTED_CAR_INDEX", std::numeric_limits<int>::min()}, {"CAR_1_COLOR", 3}},
         "v3"},
        {"no such paint", true, false, false, {{"SELECTED_CAR_INDEX", 1}, {"CAR_1_COLOR", 7}}, "slot"},
        {"smallest paint",
         true,
         false,
         false,
         {{"SELECTED_CAR_INDEX", 1}, {"CAR_1_COLOR", std::numeric_limits<int>::min()}},
         "slot"},
        {"paint wins over sticker",
         true,
         true,
         false,
         {{"SELECTED_CAR_INDEX", 1}, {"CAR_1_COLOR", 2}, {"CAR_1_STICKER", 5}},
         "v2"},
        {"sticker", false, true, true, {{"SELECTED_CAR_INDEX", 1}, {"CAR_1_STICKER", 5}, {"CAR_1_WHEEL", 3}}, "v5"},
        {"rim", false, false, true, {{"SELECTED_CAR_INDEX", 1}, {"CAR_1_WHEEL", 6}}, "v6"},
        {"no flag", false, false, false, {{"SELECTED_CAR_INDEX", 1}, {"CAR_1_COLOR", 2}}, "slot"},
    };
    for (const Case& c : cases) {
        // Each case needs its own world, as a key left over would change the next result: the
        // CAR_2_COLOR of 4 from the first row would turn the second row's "v1" into "v4".
        testing_support::TestWorld w;
        for (const auto& [k, v] : c.keys) w.prefs().set_int(k, v);
        Surface s(w.world());
        auto& dress = s.object.add_component<game::Texture_Change>();
        // The fields are filled in after the component is added but before any frame runs, so it
        // must not settle its choice at the moment it is added.
        dress.Color = c.color;
        dress.Sticker = c.sticker;
        dress.Wheel_Rim = c.rim;
        dress.POS = 1;
        for (int v = 1; v <= 6; ++v) dress.Car_Color.push_back(named("v" + std::to_string(v)));
        w.frames(1);
        EXPECT_EQ(s.slot(), c.expect) << c.name;
        EXPECT_EQ(s.slot(0), "base") << c.name << ": the other slot is left alone";
    }
}

// One component lives through both kinds of change, a new paint on the same car and then another
// car, without being added again.
TEST(TextureChange, FollowsAGarageChangeOnTheNextFrame) {
    testing_support::TestWorld w;
    w.prefs().set_int("SELECTED_CAR_INDEX", 1);
    w.prefs().set_int("CAR_1_COLOR", 1);
    Surface s(w.world());
    // No flag is set here, so the test also relies on Color being on by default.
    auto& dress = s.object.add_component<game::Texture_Change>();
    dress.POS = 1;
    for (int v = 1; v <= 6; ++v) dress.Car_Color.push_back(named("v" + std::to_string(v)));
    w.frames(1);
    EXPECT_EQ(s.slot(), "v1");
    w.prefs().set_int("CAR_1_COLOR", 3);
    w.frames(1);
    EXPECT_EQ(s.slot(), "v3");
    // All three keys change between two frames. Without CAR_2_BUY car 1 would still count as the
    // driven car and the slot would stay at "v3".
    w.prefs().set_int("SELECTED_CAR_INDEX", 2);
    w.prefs().set_int("CAR_2_BUY", 1);
    w.prefs().set_int("CAR_2_COLOR", 6);
    w.frames(1);
    EXPECT_EQ(s.slot(), "v6");
}

TEST(TextureChange, TheRimTakesTheSelectedDesignsShapeWithItsMaterial) {
    struct Case {
        const char* name;
        int wheel;           // CAR_1_WHEEL, 0 for absent
        std::size_t shapes;  // shapes given to the component
        int expect;          // shape the renderer draws: 1-6, or 0 for its own
    };
    // Shape and material are chosen separately. Rim 5 with only four shapes keeps the renderer's
    // own mesh, yet the slot still gets "v5".
    const Case cases[] = {
        {"rim 4", 4, 6, 4},
        {"rim absent", 0, 6, 1},
        {"rim 6", 6, 6, 6},
        {"no shapes: the mesh stays", 3, 0, 0},
        {"no shape for rim 5", 5, 4, 0},
    };
    // The same six meshes serve all the cases and the later swap, so the checks can compare the
    // renderer's mesh directly with an entry of this list.
    std::vector<engine::MeshPtr> shapes;
    for (int v = 1; v <= 6; ++v) shapes.push_back(engine::mesh_factory::box({1, static_cast<float>(v), 1}));
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        w.prefs().set_int("SELECTED_CAR_INDEX", 1);
        if (c.wheel) w.prefs().set_int("CAR_1_WHEEL", c.wheel);
        Surface s(w.world());
        // Must be read before the first frame, while the renderer still has the mesh it was built
        // with; the cases expecting 0 compare against it.
        const engine::MeshPtr own = s.renderer->mesh();
        auto& dress = s.object.add_component<game::Texture_Change>();
        // Paint is switched off so that the rim flag is the one in force.
        dress.Color = false;
        dress.Wheel_Rim = true;
        dress.POS = 1;
        for (int v = 1; v <= 6; ++v) dress.Car_Color.push_back(named("v" + std::to_string(v)));
        // Copies the first c.shapes meshes, so 4 gives shapes 1 to 4 and 0 an empty list. The
        // count must not exceed six, or the range would run past the end.
        dress.Variant_Mesh.assign(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(c.shapes));
        w.frames(1);
        // The expected shape counts from 1 and the list from 0, so rim 4 is shapes[3]. Zero stands
        // for the untouched mesh.
        EXPECT_EQ(s.renderer->mesh(), c.expect ? shapes[static_cast<std::size_t>(c.expect - 1)] : own) << c.name;
        EXPECT_EQ(s.slot(), "v" + std::to_string(c.wheel ? c.wheel : 1))
            << c.name << ": the material follows as before";
    }
    // A later choice swaps the shape on the next frame.
    testing_support::TestWorld w;
    w.prefs().set_int("SELECTED_CAR_INDEX", 1);
    w.prefs().set_int("CAR_1_WHEEL", 2);
    Surface s(w.world());
    auto& dress = s.object.add_component<game::Texture_Change>();
    dress.Color = false;
    dress.Wheel_Rim = true;
    dress.POS = 1;
    for (int v = 1; v <= 6; ++v) dress.Car_Color.push_back(named("v" + std::to_string(v)));
    dress.Variant_Mesh = shapes;
    w.frames(1);
    EXPECT_EQ(s.renderer->mesh(), shapes[1]);
    w.prefs().set_int("CAR_1_WHEEL", 5);
    w.frames(1);
    EXPECT_EQ(s.renderer->mesh(), shapes[4]);
    EXPECT_EQ(s.slot(), "v5");
}

// Every pairing of a drive type with a wheel runs in a world of its own, with one component
// marking one wheel.
TEST(TextureChangeWheelDrive, MarksTheDrivenWheelsOfEachDriveType) {
    // Per drive type the four wheels FL, FR, RL, RR: 'd' driven, 'u' undriven, '-' left as it was.
    struct Case {
        std::optional<int> type;  // none: the key is absent
        const char* wheels;
    };
    // Type 1 drives all four wheels, 2 the front pair and 3 the rear pair. An absent key and 0
    // both act as 1, but 5 changes nothing.
    const Case cases[] = {{1, "dddd"}, {2, "dduu"}, {3, "uudd"}, {std::nullopt, "dddd"}, {0, "dddd"}, {5, "----"}};
    for (const Case& c : cases) {
        for (int wheel = 0; wheel < 4; ++wheel) {
            testing_support::TestWorld w;
            w.prefs().set_int("SELECTED_CAR_INDEX", 2);
            w.prefs().set_int("CAR_2_BUY", 1);
            // Type 2 would leave the rear wheels undriven, so falling back to car 1 when car 2's
            // key is absent would fail the "dddd" row.
            w.prefs().set_int("CAR_1_WHEEL_TYPE", 2);  // the other car's drive type counts for nothing
            if (c.type) w.prefs().set_int("CAR_2_WHEEL_TYPE", *c.type);
            Surface s(w.world());
            auto& mark = s.object.add_component<game::Texture_Change_WheelDrive>();
            mark.POS = 1;
            // The order matters: entry 0 is the driven marking and entry 1 the undriven one.
            mark.Car_Color = {named("driven"), named("undriven")};
            // Exactly one flag is true per pass, and the order FL, FR, RL, RR has to match the
            // characters of the wheels string.
            mark.FL = wheel == 0;
            mark.FR = wheel == 1;
            mark.RL = wheel == 2;
            mark.RR = wheel == 3;
            w.frames(1);
            const char want = c.wheels[wheel];
            const std::string expect = want == 'd' ? "driven" : want == 'u' ? "undriven" : "slot";
            EXPECT_EQ(s.slot(), expect) << "type " << (c.type ? std::to_string(*c.type) : "absent") << " wheel "
                                        << wheel;
        }
    }
}

// While car 2 is not owned the level drives car 1, and its wheels show car 1's drive type.
TEST(TextureChangeWheelDrive, MarksTheDrivenCarsDriveType) {
    struct Case {
        int selected, car2_owned;
        const char* front;
    };
    // Car 2 has front drive and car 1 rear drive, so the front wheel tells which car was read. Car
    // 2 selected but not owned gives car 1's "undriven", and so does the invalid index -5.
    for (Case c : {Case{2, 1, "driven"}, Case{2, 0, "undriven"}, Case{-5, 1, "undriven"}}) {
        testing_support::TestWorld w;
        w.prefs().set_int("SELECTED_CAR_INDEX", c.selected);
        w.prefs().set_int("CAR_2_BUY", c.car2_owned);
        w.prefs().set_int("CAR_1_WHEEL_TYPE", 3);
        w.prefs().set_int("CAR_2_WHEEL_TYPE", 2);
        Surface front(w.world());
        auto& mark = front.object.add_component<game::Texture_Change_WheelDrive>();
        mark.POS = 1;
        mark.Car_Color = {named("driven"), named("undriven")};
        mark.FL = true;
        w.frames(1);
        EXPECT_EQ(front.slot(), c.front) << c.selected << " owned " << c.car2_owned;
    }
}

// Going from type 3 to type 2 moves the drive from the rear to the front, so the front-left
// marking has to flip after a single frame.
TEST(TextureChangeWheelDrive, SwapsTheMarkingOnTheFrameAfterTheDriveTypeChanges) {
    testing_support::TestWorld w;
    w.prefs().set_int("SELECTED_CAR_INDEX", 1);
    w.prefs().set_int("CAR_1_WHEEL_TYPE", 3);
    Surface front(w.world());
    auto& mark = front.object.add_component<game::Texture_Change_WheelDrive>();
    mark.POS = 1;
    mark.Car_Color = {named("driven"), named("undriven")};
    mark.FL = true;
    w.frames(1);
    EXPECT_EQ(front.slot(), "undriven");
    w.prefs().set_int("CAR_1_WHEEL_TYPE", 2);
    w.frames(1);
    EXPECT_EQ(front.slot(), "driven");
}

}  // namespace
