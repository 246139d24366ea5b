// The car files and the cars built from them: the figures reach the car that drives, a fault names
// its line and field, the two cars differ in shape, the dressed cars follow the garage on the next
// frame in the level and in the garage alike, and the spoiler rises at speed.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "content/cars/car_art.hpp"
#include "content/cars/car_factory.hpp"
#include "content/cars/car_file.hpp"
#include "content/cars/car_model.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"
#include "support/test_world.hpp"

namespace {

// The tests here compare three stages of one chain: the text of a car file, the figures read from
// it, and the car or display model built from those. Most take their expected values from
// shipped_car or car_art, so retuning a car seldom means editing them; only the fault cases quote
// the first car's text literally, through car_text. Purchases and speed reach the built cars
// through the world's prefs, so each change there has to be followed by frames before anything is
// checked.
std::string car_text(int n) {
    std::ifstream in(content::car_folder() / ("car_" + std::to_string(n) + ".toml"));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CarFiles, TheFiguresOfEachFileReachTheCarThatDrives) {
    for (int n : {1, 2}) {
        const content::CarFile& f = content::shipped_car(n);
        EXPECT_EQ(f.number, n);
        testing_support::TestWorld w;
        content::CarOptions o;
        o.car = n;
        auto& car = content::build_car(w.world(), o);
        // The car is read only after a frame has run, so set-up that belongs to its first frame
        // counts as well.
        w.frames(1);
        ASSERT_NE(car.body(), nullptr);
        EXPECT_FLOAT_EQ(car.body()->mass(), f.physics.mass) << n;
        EXPECT_EQ(car.max_speed, f.physics.max_speed);
        EXPECT_EQ(car.brake_torque, f.physics.brake_torque);
        EXPECT_EQ(car.engine_model.max_torque, f.engine.max_torque);
        EXPECT_EQ(car.engine_model.peak_torque_rpm, f.engine.peak_torque_rpm);
        EXPECT_EQ(car.gearbox.forward_ratios, f.gearbox.forward_ratios);
        EXPECT_EQ(car.gearbox.final_drive, f.gearbox.final_drive);
        // Stops the test here on a wrong count, because the loop below indexes wheels 0 to 3
        // directly.
        ASSERT_EQ(car.wheels.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const vehicle::VehicleWheel* wheel = car.wheels[i];
            ASSERT_TRUE(wheel && wheel->has_collider());
            const vehicle::WheelCollider& c = wheel->collider();
            EXPECT_EQ(c.radius, f.wheels.radius);
            EXPECT_EQ(c.spring, f.suspension.spring);
            EXPECT_EQ(c.rebound_damper, f.suspension.rebound_damper);
            EXPECT_EQ(c.suspension_distance(), f.suspension.travel);
            const engine::Vec3 at = wheel->object().transform().local_position();
            // The wheel order is part of the contract: the front pair comes first, and even
            // indices sit on the negative x side. Wheel 2, for example, must be on the rear axle
            // at minus half_track.
            EXPECT_EQ(at.z, i < 2 ? f.wheels.front_axle : f.wheels.rear_axle);
            EXPECT_EQ(at.x, i % 2 == 0 ? -f.wheels.half_track : f.wheels.half_track);
        }
        // Counts direct children only, so each collider listed in the file must become a child
        // object of its own, placed right under the car.
        std::size_t boxes = 0;
        for (engine::Object* child : car.object().children())
            if (child->get_component<engine::BoxCollider>()) ++boxes;
        EXPECT_EQ(boxes, f.physics.colliders.size());
    }
}

TEST(CarFiles, AFaultNamesTheFileTheLineAndTheField) {
    struct Case {
        const char* replace;
        const char* with;
        const char* message;
    };
    // Each case swaps one piece of car_1's own text, so these strings must match the shipped file
    // to the letter. The line numbers in the messages depend on it too: a line added above the
    // mass moves the expected 11. The renamed spring shows up as a missing field, and the doubled
    // number is refused while the text is still being parsed.
    const Case cases[] = {
        {"mass = 1300.0", "mass = \"heavy\"", "car_1: line 11: physics.mass: expected a number"},
        {"radius = 0.34", "radius = 3.4", "wheels.radius: 3.4 is out of range"},
        {"forward_ratios = [3.4, 2.2, 1.6, 1.25, 1.02, 0.86]", "forward_ratios = []",
         "gearbox.forward_ratios: expected 1 to 10"},
        {"spring = 38000.0", "springs = 38000.0", "suspension.spring: missing"},
        {"number = 1", "number = 1\nnumber = 2", "car_1: line 9: Error while parsing"},
    };
    const std::string text = car_text(1);
    for (const Case& c : cases) {
        std::string bad = text;
        // Only the first match is replaced, so the quoted text has to appear first in the section
        // that the message names.
        const auto at = bad.find(c.replace);
        // A car file that could not be opened reads as empty text and also stops here, before
        // replace is called with a position that does not exist.
        ASSERT_NE(at, std::string::npos) << c.replace;
        bad.replace(at, std::string(c.replace).size(), c.with);
        try {
            content::read_car("car_1", bad);
            ADD_FAILURE() << c.with << " was read without a fault";
        } catch (const content::CarFileError& e) {
            // Looks for the message inside the whole text, since some cases leave out the file and
            // line.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(CarFiles, TheTwoCarsDifferInShapeNotOnlyInPaint) {
    const content::SideView a = content::side_view(content::shipped_car(1));
    const content::SideView b = content::side_view(content::shipped_car(2));
    auto roof = [](const content::SideView& v) {
        float top = 0;
        for (auto p : v.cabin) top = std::max(top, p.y);
        return top;
    };
    // The first half of the hull's points runs from one end of the car to the other and the second
    // half is the underside. With 40 points this subtracts point 19 from point 0. The sign depends
    // on the direction of the outline, hence the abs below.
    auto length = [](const content::SideView& v) { return v.hull.front().x - v.hull[v.hull.size() / 2 - 1].x; };
    EXPECT_GT(roof(b) - roof(a), 0.15f) << "the hatch stands taller";
    EXPECT_GT(std::abs(length(a)) - std::abs(length(b)), 0.2f) << "the coupe is longer";
    for (int n : {1, 2}) {
        const content::CarArt& art = content::car_art(n);
        EXPECT_EQ(art.paints.size(), 6u);
        EXPECT_EQ(art.rims.size(), 6u);
        EXPECT_EQ(art.stickers.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
            for (std::size_t j = i + 1; j < 6; ++j) {
                EXPECT_NE(art.rims[i]->texture->rgba, art.rims[j]->texture->rgba) << "rims " << i << " and " << j;
                EXPECT_NE(art.stickers[i]->texture->rgba, art.stickers[j]->texture->rgba);
            }
        // The wheels sit in their arches: the hull's underside clears the tyre's top over each axle.
        const content::CarFile& f = content::shipped_car(n);
        const content::SideView v = content::side_view(f);
        for (float axle : {f.wheels.front_axle, f.wheels.rear_axle}) {
            // Starts far above any arch. If no hull point lies within 3 cm of the axle, the value
            // stays at 10 and the upper limit below fails, so an arch that was not measured cannot
            // pass.
            float under = 10;
            for (std::size_t i = v.hull.size() / 2; i < v.hull.size(); ++i)
                if (std::abs(v.hull[i].x - axle) < 0.03f) under = std::min(under, v.hull[i].y);
            // Together the two limits leave a gap of 0 to 15 cm above the tyre. For a radius of
            // 0.34 the hull must pass between 0.34 and 0.49 above the wheel's centre.
            EXPECT_GT(under, v.wheel_centre + f.wheels.radius) << "car " << n << " axle " << axle;
            EXPECT_LT(under, v.wheel_centre + f.wheels.radius + 0.15f) << "car " << n << " axle " << axle;
        }
    }
}

// The car must have a Body_Model holding the named part, and the part a MeshRenderer, as each
// lookup is dereferenced at once.
engine::MeshRenderer& part(engine::Object& car, const char* body_part) {
    return *car.find_child("Body_Model")->find_child(body_part)->get_component<engine::MeshRenderer>();
}

TEST(DressedCars, TheLevelsCarAndTheGaragesModelWearAPurchaseOnTheNextFrame) {
    testing_support::TestWorld w;
    // Saved choices count from 1 while the art lists count from 0, so colour 1 is expected as
    // paints[0] below. They are stored before the cars are built, which covers dressing from an
    // existing save.
    w.prefs().set_int(game::keys::SELECTED_CAR_INDEX, 2);
    w.prefs().set_int(game::keys::CAR_2_BUY, 1);
    w.prefs().set_int("CAR_2_COLOR", 1);
    w.prefs().set_int("CAR_2_WHEEL_TYPE", 3);
    content::CarOptions o;
    o.position = {0, 1, 0};
    auto& driven = content::build_selected_car(w.world(), o);
    engine::Object& shown = content::build_display_car(w.world(), 2);
    w.frames(1);
    const content::CarArt& art = content::car_art(2);
    // The stand's model wears the polished showroom version of the same paint.
    auto paints = [&](const engine::Object* car) -> const std::vector<engine::MaterialPtr>& {
        return car == &shown ? art.showroom_paints : art.paints;
    };
    for (engine::Object* car : {&driven.object(), &shown}) {
        EXPECT_EQ(part(*car, "Hull").materials()[0], paints(car)[0]);
        EXPECT_EQ(part(*car, "Roof").materials()[0], paints(car)[0]);
    }
    // Both cars already exist when these change, and nothing but the prefs and a single frame
    // tells them about it.
    w.prefs().set_int("CAR_2_COLOR", 4);
    w.prefs().set_int("CAR_2_STICKER", 6);
    w.prefs().set_int("CAR_2_WHEEL", 2);
    w.prefs().set_int("CAR_2_WHEEL_TYPE", 2);
    w.frames(1);
    for (engine::Object* car : {&driven.object(), &shown}) {
        EXPECT_EQ(part(*car, "Hull").materials()[0], paints(car)[3]);
        EXPECT_EQ(part(*car, "Mirrors").materials()[0], paints(car)[3]);
        EXPECT_EQ(part(*car, "Sticker").materials()[0], art.stickers[5]);
        for (const char* wheel : {"FL_WHEEL", "FR_WHEEL", "RL_WHEEL", "RR_WHEEL"}) {
            engine::Object* side = car->find_child(wheel)->find_child("Model")->find_child("Side");
            const auto* rim = side->find_child("Rim")->get_component<engine::MeshRenderer>();
            EXPECT_EQ(rim->materials()[0], art.rims[1]);
            EXPECT_EQ(rim->mesh(), art.meshes.rims[1]) << wheel << ": the rim takes the design's shape too";
            // The first letter of the wheel's name gives its axle. With drive type 2 the front
            // wheels must show drive[0] and the rear ones drive[1].
            const bool front = wheel[0] == 'F';
            EXPECT_EQ(side->find_child("Drive_Ring")->get_component<engine::MeshRenderer>()->materials()[0],
                      art.drive[front ? 0 : 1])
                << wheel;
        }
    }
    // The drive type only marks the wheels: the car still drives its rear pair.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(driven.wheels[i]->can_power, i >= 2);
}

TEST(CarModels, TheSixRimsDifferInShapeAndFitInsideTheTyre) {
    for (int n : {1, 2}) {
        const content::CarArt& art = content::car_art(n);
        const content::CarFile& f = content::shipped_car(n);
        ASSERT_EQ(art.meshes.rims.size(), 6u);
        for (std::size_t a = 0; a < 6; ++a) {
            const engine::Mesh& m = *art.meshes.rims[a];
            // Inside the tyre's bead and its width.
            for (const engine::Vertex& v : m.vertices) {
                // The wheel's axle runs along x, so the distance from it is taken in y and z. For
                // a radius of 0.34 the rim must stay within 0.238.
                EXPECT_LE(std::hypot(v.position.y, v.position.z), f.wheels.radius * 0.7f)
                    << "car " << n << " rim " << a;
                EXPECT_LE(std::abs(v.position.x), f.wheels.width / 2) << "car " << n << " rim " << a;
            }
            // Shape is judged by the number of indices, so a new rim design needs a count that
            // differs from the other five.
            for (std::size_t b = a + 1; b < 6; ++b)
                EXPECT_NE(m.indices.size(), art.meshes.rims[b]->indices.size())
                    << "car " << n << ": rims " << a + 1 << " and " << b + 1 << " are built alike";
        }
        // Made once and shared by every car built.
        EXPECT_EQ(content::car_art(n).meshes.rims[0], art.meshes.rims[0]);
    }
}

TEST(DressedCars, TheSpoilerRisesAtSpeedAndComesDownAtAStandstill) {
    testing_support::TestWorld w;
    engine::Object& car = content::build_display_car(w.world(), 1);
    engine::Object& spoiler = *car.find_child("Spoiler");
    const content::CarFile& f = content::shipped_car(1);
    w.frames(1);
    EXPECT_NEAR(spoiler.transform().local_position().y, f.shape.spoiler.y, 1e-4f);
    // The display car does not move; its spoiler goes by the speed stored in the prefs.
    w.prefs().set_float(game::keys::CAR_SPEED_CHK, 60);
    // Gives the spoiler a full second to reach its end position, where the paint change above had
    // to show after one frame.
    w.run_for(1.0);
    EXPECT_NEAR(spoiler.transform().local_position().y, f.shape.spoiler.y + f.shape.spoiler_lift, 1e-3f);
    w.prefs().set_float(game::keys::CAR_SPEED_CHK, 0);
    w.run_for(1.0);
    EXPECT_NEAR(spoiler.transform().local_position().y, f.shape.spoiler.y, 1e-3f);
}

}  // namespace
