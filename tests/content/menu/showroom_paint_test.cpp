// The car on the showroom's stand reaches the renderer in polished paint that mirrors the room's
// light panels, in the colour of the paint the garage chose; the car a level drives and the rest of
// the room keep their plain materials.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/cars/car_art.hpp"
#include "content/cars/car_factory.hpp"
#include "content/menu/showroom.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/render/frame_scene.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace {

// Climbs the parent links from the object itself, so an ancestor counts as inside itself, and a
// root's null parent ends the climb with false. Objects are compared by address, so a namesake
// elsewhere in the scene does not match.
bool inside(const engine::Object& o, const engine::Object& ancestor) {
    for (const engine::Object* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

TEST(ShowroomPaint, TheStandsCarIsDrawnInMirroringPaintOfTheChosenColourAndNothingElseMirrors) {
    // Each paint gets a fresh world, and the choice is stored before the showroom is built. Paint
    // numbers start at 1 and the art's lists at 0, so paint 4 is checked against index 3.
    for (int paint : {1, 4}) {
        testing_support::TestWorld w;
        w.prefs().set_int("CAR_1_COLOR", paint);
        const content::Showroom room = content::build_showroom(w.world());
        // What the garage does when it opens: the room's camera and light come up.
        room.view->camera->set_active(true);
        room.view->sun->set_active(true);
        w.frames(2);
        const content::CarArt& art = content::car_art(1);
        const engine::MaterialPtr& chosen = art.showroom_paints.at(static_cast<std::size_t>(paint - 1));
        const engine::FrameScene f = engine::collect_frame_scene(w.world(), 16.0f / 9.0f);
        std::set<std::string> polished;
        for (const engine::DrawItem& d : f.items) {
            ASSERT_NE(d.material, nullptr);
            const engine::Object& o = d.renderer->object();
            // The name alone is not enough: a part counts as body only if it also hangs under the
            // stand's car. Other parts of that car match neither branch below, so their reflection
            // is left unchecked.
            const bool body = inside(o, *room.car_1) && (o.name() == "Hull" || o.name() == "Roof");
            if (body) {
                // Compares the material pointers, so an equal copy of the chosen paint would fail.
                EXPECT_EQ(d.material, chosen) << o.name() << " with paint " << paint;
                // The showroom paint must match the plain paint at the same index in colour,
                // differing in its reflection.
                const engine::Color want = art.paints.at(static_cast<std::size_t>(paint - 1))->color;
                EXPECT_EQ(d.material->color.r, want.r);
                EXPECT_EQ(d.material->color.g, want.g);
                EXPECT_EQ(d.material->color.b, want.b);
                EXPECT_GT(d.material->reflection, 0.2f);
                EXPECT_GT(d.material->reflection_strips, 0.0f) << "the room's light panels show in the paint";
                polished.insert(o.name());
            } else if (!inside(o, *room.car_1)) {
                EXPECT_EQ(d.material->reflection, 0.0f) << o.name() << " is not the car's paint";
            }
        }
        // The checks in the loop run only for items that were collected, so without this set a
        // frame with no hull or roof would pass.
        EXPECT_EQ(polished, (std::set<std::string>{"Hull", "Roof"})) << "the body is drawn, in the frame's scene";
    }
}

TEST(ShowroomPaint, TheCarALevelDrivesKeepsItsPlainPaint) {
    testing_support::TestWorld w;
    content::CarOptions o;
    o.position = {0, 1, 0};
    auto& car = content::build_car(w.world(), o);
    w.frames(1);
    const engine::Object* hull = car.object().find_child("Body_Model")->find_child("Hull");
    ASSERT_NE(hull, nullptr);
    const auto* r = hull->get_component<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // Zero in both fields is the plain finish, the opposite of what the stand's car must show
    // above.
    EXPECT_EQ(r->materials()[0]->reflection, 0.0f);
    EXPECT_EQ(r->materials()[0]->reflection_strips, 0.0f);
}

}  // namespace
