// The pause keeps the last view: the camera stays where it was when the pause came, and the car
// stays on screen, clear of the pause box, on a wide and a tall window.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "content/laid_out_boxes.hpp"
#include "content/level/level_world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "platform/vehicle/vehicle_camera.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::Box;
using testing_support::box_of;
using testing_support::size_text;

class LevelPauseView : public testing_support::LevelWorld {
protected:
    // Where a point shows on a window, in pixels from the top left; false when behind the camera.
    bool on_window(Vec3 p, Vec2 window, Vec2& out) {
        auto* cam = w->find_all_components<engine::Camera>().front();
        const engine::Transform& t = cam->object().transform();
        const Vec3 local = t.rotation().inverse().rotate(p - t.position());
        if (local.z <= 0.1f) return false;
        const float aspect = window.x / window.y;
        const float tan_v = std::tan(cam->field_of_view_for(aspect) * engine::kPi / 360);
        const float tan_h = tan_v * aspect;
        out = {window.x / 2 * (1 + local.x / local.z / tan_h), window.y / 2 * (1 - local.y / local.z / tan_v)};
        return true;
    }
};

TEST_F(LevelPauseView, ThePauseKeepsTheLastViewWithTheCarOnScreenBesideThePauseBox) {
    open_level(1, false);
    vehicle::VehicleController& car = *play->player_car();
    car.throttle_input = 1;
    w.run_for(4);
    auto* cam = w->find_all_components<engine::Camera>().front();
    const Vec3 before = cam->object().transform().position();
    w->input().set_key(engine::Key::Back, true);
    w.frames(1);
    w->input().set_key(engine::Key::Back, false);
    ASSERT_TRUE(shown("Pause_Can"));
    EXPECT_LT((cam->object().transform().position() - before).length(), 0.05f) << "the pause frame keeps the view";
    const Vec3 cam_at = cam->object().transform().position();
    w.run_for(3);
    EXPECT_LT((cam->object().transform().position() - cam_at).length(), 0.05f) << "no dive on the pause";
    for (Vec2 window : {Vec2{1280, 720}, Vec2{720, 1280}}) {
        SCOPED_TRACE(size_text(window));
        Vec2 at;
        ASSERT_TRUE(on_window(car.object().transform().position(), window, at)) << "the car behind the camera";
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, window.x);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, window.y);
        Box box{};
        bool found = false;
        for (const auto& l : engine::lay_out_interface(w.world(), window))
            if (l.element->object().name() == "Frame" && l.element->object().parent() &&
                l.element->object().parent()->parent() &&
                l.element->object().parent()->parent()->name() == "Pause_Can") {
                box = box_of(l);
                found = true;
            }
        ASSERT_TRUE(found);
        EXPECT_FALSE(at.x > box.left && at.x < box.right && at.y > box.top && at.y < box.bottom)
            << "the car at " << at.x << ", " << at.y << " is under the pause box";
    }
}

// The pause box sits clear of the HUD left showing around it (the round buttons and their names in
// the top left corner, the level, the clock, the checkpoint strip, the purse), with a margin, at
// every shape of window.
TEST_F(LevelPauseView, ThePauseBoxCoversNothingOfTheHud) {
    open_level(1, false);
    w.run_for(1);
    w->input().set_key(engine::Key::Back, true);
    w.frames(1);
    w->input().set_key(engine::Key::Back, false);
    w.frames(1);
    ASSERT_TRUE(shown("Pause_Can"));
    constexpr float kMargin = 6;
    for (Vec2 window : testing_support::kWindows) {
        SCOPED_TRACE(size_text(window));
        const auto layout = engine::lay_out_interface(w.world(), window);
        std::optional<Box> frame;
        for (const auto& l : layout) {
            const engine::Object& o = l.element->object();
            if (o.name() == "Frame" && o.parent() && o.parent()->parent() && o.parent()->parent()->name() == "Pause_Can")
                frame = box_of(l);
        }
        ASSERT_TRUE(frame);
        const Box wide{frame->left - kMargin, frame->top - kMargin, frame->right + kMargin, frame->bottom + kMargin};
        int hud_boxes = 0;
        for (const auto& l : layout) {
            const engine::Object* o = &l.element->object();
            const engine::Object* p = o->parent();
            while (p && p->name() != "HUD") p = p->parent();
            if (!p || !o->active_in_hierarchy()) continue;
            ++hud_boxes;
            EXPECT_FALSE(wide.overlaps(box_of(l))) << o->name() << " is under the pause box";
        }
        EXPECT_GE(hud_boxes, 5) << "the HUD's plates and buttons are laid out around the pause";
    }
}

}  // namespace
