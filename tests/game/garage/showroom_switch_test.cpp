// The showroom switch: the showroom shows (camera and sun up, the menu's backdrop hidden) only while
// the garage or partner panel is open, names the car on the stand and frames the stand or the
// partners.

#include "game/garage/Showroom_Switch.hpp"

#include <gtest/gtest.h>

#include "platform/engine/core/object.hpp"
#include "platform/engine/ui/text.hpp"
#include "support/test_world.hpp"

namespace {

using game::Showroom_Switch;

// A showroom wired to a switch and left as it is with both panels closed: camera and sun down,
// backdrop up, first car on the stand. The test then changes the panels and the first car before
// running a frame. The objects belong to the world, so it must outlive this struct.
struct Room {
    explicit Room(testing_support::TestWorld& w) {
        auto make = [&](const char* name, bool on) {
            engine::Object& o = w->create_object(name);
            o.set_active(on);
            return &o;
        };
        garage = make("Garage_Panel", false);
        partners = make("Partner_Panel", false);
        car_1 = make("Car_1", true);
        car_2 = make("Car_2", false);
        camera = make("Camera", false);
        sun = make("Sun", false);
        backdrop = make("Backdrop", true);
        view = &w->create_object("Showroom_Switch").add_component<Showroom_Switch>();
        view->garage_panel = garage;
        view->partner_panel = partners;
        view->car_1 = car_1;
        view->car_2 = car_2;
        view->camera = camera;
        view->sun = sun;
        // The empty second entry checks that the switch passes over a missing backdrop and still
        // handles the real one.
        view->backdrop = {backdrop, nullptr};
        view->car_name = &w->create_object("Car_Name").add_component<engine::Text>();
        view->car_names = {"First", "Second"};
        // The two framings differ in x, 0 against 10, so the camera's x alone tells which one was
        // applied.
        view->stand_view = {{0, 2, 5}, {0, 0, 0}};
        view->partner_view = {{10, 2, 8}, {10, 1, 12}};
    }
    engine::Object *garage, *partners, *car_1, *car_2, *camera, *sun, *backdrop;
    Showroom_Switch* view;
};

// With both panels open the partners' framing wins, as the last row's 10 shows. The name follows
// the first car's active state whichever panel is open, so a hidden first car gives "Second".
TEST(ShowroomSwitch, ShowsTheRoomOnlyWhileAPanelIsOpenAndFramesWhatThatPanelShows) {
    struct Case {
        bool garage, partners, car_1;
        bool shown;
        const char* name;  // on the stand, when shown
        float camera_x;    // the framing's
    };
    const Case cases[] = {
        {false, false, true, false, "", 0},      {true, false, true, true, "First", 0},
        {true, false, false, true, "Second", 0}, {false, true, true, true, "First", 10},
        {true, true, false, true, "Second", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.garage << c.partners << c.car_1);
        testing_support::TestWorld w;
        Room r(w);
        r.garage->set_active(c.garage);
        r.partners->set_active(c.partners);
        r.car_1->set_active(c.car_1);
        w.frames(1);
        EXPECT_EQ(r.camera->active_self(), c.shown);
        EXPECT_EQ(r.sun->active_self(), c.shown);
        EXPECT_EQ(r.backdrop->active_self(), !c.shown);
        // With the room hidden, the row's name and camera position are only fillers, so nothing
        // about them is checked.
        if (!c.shown) continue;
        // The test itself never activates the second car, which starts hidden, so in the rows
        // without the first car the switch must have brought it up.
        EXPECT_EQ(r.car_2->active_self(), !c.car_1) << "the second car stands in for a hidden first";
        EXPECT_EQ(r.view->car_name->text(), c.name);
        EXPECT_NEAR(r.camera->transform().position().x, c.camera_x, 1e-4f);
    }
}

}  // namespace
