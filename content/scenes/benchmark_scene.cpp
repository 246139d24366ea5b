// The renderer benchmark scene.
#include "content/scenes/benchmark_scene.hpp"

#include <string>

#include "content/pictures/picture_book.hpp"
#include "content/pictures/swatch_pictures.hpp"
#include "game/front_end/Counting_Label.hpp"
#include "game/props/SkyTurn.hpp"
#include "game/props/Spin.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/panel.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace content {

namespace layout = engine::layout;

namespace {

// Sets up a fixed load for timing the renderer: a grid of spinning boxes under a sun, with fog,
// smoke and an interface on top. The load step asks for the picture book and reports itself done,
// then build_benchmark puts everything straight into the world. Box height, paint and spin are
// worked out from the box's index, with no random numbers, so each run draws the same scene. The
// two sizes here set the number of boxes, and the column count also centres the grid.
constexpr int kColumns = 20, kRows = 15;  // 300 boxes

void build_benchmark(engine::World& world, engine::SceneAssets*) {
    const PictureBook& book = PictureBook::get();
    auto& rs = world.render_settings();
    rs.fog = true;
    rs.fog_density = 0.008f;
    rs.fog_color = {0.72f, 0.84f, 0.96f, 1};
    rs.ambient = {0.42f, 0.46f, 0.55f, 1};
    rs.skybox = std::make_shared<engine::Material>();
    rs.skybox->name = "Sky";
    rs.skybox->texture = book.sky_day;
    rs.skybox->set_float("_Rotation", 0);

    engine::Object& cam = world.create_object("Main Camera");
    cam.transform().set_position({0, 16, -34});
    // Tilted 26 degrees down from a height of 16, the view meets the ground about 33 units ahead,
    // near z = -1, just behind the first row of boxes at z = -6.
    cam.transform().set_euler_angles({26, 0, 0});
    // The far corners of the 240 by 240 ground are about 196 units from the camera, so 400 keeps
    // the whole ground in view.
    cam.add_component<engine::Camera>().far_clip_plane = 400;
    cam.add_component<game::SkyTurn>();

    engine::Object& sun = world.create_object("Sun");
    sun.transform().set_euler_angles({50, 125, 0});
    sun.add_component<engine::DirectionalLight>();

    auto ground_mat = std::make_shared<engine::Material>();
    ground_mat->color = {0.36f, 0.5f, 0.34f, 1};
    ground_mat->smoothness = 0.05f;
    engine::Object& ground = world.create_object("Ground");
    // The ground lies below everything else, so a shadow of its own would fall on nothing.
    ground
        .add_component<engine::MeshRenderer>(engine::mesh_factory::plane(240, 240),
                                             std::vector<engine::MaterialPtr>{ground_mat})
        .set_casts_shadows(false);

    // One mesh serves all the boxes; their different heights come from each object's scale.
    auto box = engine::mesh_factory::box({1.4f, 1.4f, 1.4f});
    // One material is made per paint colour and shared by the boxes of that colour, instead of one
    // per box.
    std::vector<engine::MaterialPtr> paints;
    for (const auto& c : paint_colors()) {
        auto m = std::make_shared<engine::Material>();
        m->color = c;
        m->smoothness = 0.6f;
        paints.push_back(m);
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Counts along a row before moving to the next: row 2, column 3 is box 43.
            int i = r * kColumns + c;
            engine::Object& o = world.create_object("Box " + std::to_string(i));
            // Height of the box's centre. The remainder runs through 0, 2, 4, 1, 3, so neighbours
            // in a row differ and h stays between 0.7 and 2.7; box 1 gives 7 % 5 = 2 and h = 1.7.
            float h = 0.7f + static_cast<float>((i * 7) % 5) * 0.5f;
            // Boxes 1.4 wide stand 2.6 apart, leaving gaps of 1.2. Columns run from x = -26 to
            // 23.4 and rows from z = -6 to 30.4.
            o.transform().set_position(
                {(static_cast<float>(c) - kColumns / 2.0f) * 2.6f, h, static_cast<float>(r) * 2.6f - 6});
            // The mesh is 0.7 high from centre to base, so this scale makes half the box's height
            // equal to h and its base rests on y = 0. With h = 1.7 the scale is about 2.43 and the
            // box is 3.4 high.
            o.transform().set_local_scale({1, h / 0.7f, 1});
            // The remainder needs at least one paint colour; an empty list would divide by zero.
            o.add_component<engine::MeshRenderer>(
                box, std::vector<engine::MaterialPtr>{paints[static_cast<std::size_t>(i) % paints.size()]});
            // Nine spin values from 20 to 68: box 13 has remainder 4 and gets 44. A row of 20 is
            // no multiple of 9, so the pattern shifts by two from row to row.
            o.add_component<game::Spin>(20.0f + static_cast<float>(i % 9) * 6);
        }

    engine::Object& smoke = world.create_object("Smoke");
    // In front of the first row as the camera sees it, so the half-transparent smoke is blended
    // over the boxes.
    smoke.transform().set_position({0, 0.5f, -12});
    auto& ps = smoke.add_component<engine::ParticleSystem>();
    ps.start_color = {0.9f, 0.9f, 0.92f, 0.5f};
    // At 60 a second, each living 2.5 seconds, about 150 particles are alive once the smoke has
    // built up.
    ps.emission_rate = 60;
    ps.start_lifetime = 2.5f;
    ps.start_size = 1.2f;
    ps.start_speed = 2;
    ps.play();

    // The interface a level shows: coins, a speed label, pedals, a pause button and a slider.
    engine::Object& canvas = world.create_object("Canvas");
    auto& bar = layout::widget<engine::Image>(world, "Coin_Bar", &canvas, layout::at({0, 1}, {190, -50}, {320, 72}));
    bar.set_picture(book.bar_panel);
    layout::widget<engine::Image>(world, "Coin_Icon", &bar.object(), layout::at({0, 0.5f}, {36, 0}, {60, 60}))
        .set_picture(book.icon(Icon::Coin));
    layout::widget<engine::Text>(world, "Coins", &bar.object(), layout::at({0.5f, 0.5f}, {30, 0}, {220, 60}), "12,500",
                                 36.0f)
        .set_bold(true);
    auto& speed = layout::widget<engine::Text>(world, "Speed", &canvas, layout::at({0.5f, 1}, {0, -50}, {400, 70}),
                                               "80 KM/H", 44.0f);
    speed.set_bold(true);
    speed.object().add_component<game::Counting_Label>(speed);
    auto& pause = layout::widget<engine::Image>(world, "Pause", &canvas, layout::at({1, 1}, {-70, -70}, {96, 96}));
    pause.set_picture(book.icon(Icon::Pause));
    pause.object().add_component<engine::Button>();
    const char* pedals[] = {"BRAKE", "GAS"};
    // Index 0 is the red BRAKE at the bottom left, index 1 the green GAS at the bottom right, with
    // mirrored offsets.
    for (int i = 0; i < 2; ++i) {
        auto& b = layout::widget<engine::Image>(
            world, pedals[i], &canvas, layout::at({i ? 1.0f : 0.0f, 0}, {i ? -150.0f : 150.0f, 90}, {220, 96}));
        b.set_picture(book.button(i ? ButtonColor::Green : ButtonColor::Red));
        b.object().add_component<engine::Button>();
        layout::widget<engine::Text>(world, "Label", &b.object(), layout::fill(), pedals[i], 34.0f).set_bold(true);
    }
    auto& nitro = layout::widget<engine::Slider>(world, "Nitro", &canvas, layout::at({0.5f, 0}, {0, 60}, {420, 40}));
    nitro.set_value(0.65f);
    auto& dash = layout::widget<engine::Panel>(world, "Dash", &canvas, layout::at({0, 0.5f}, {90, 0}, {140, 260}));
    dash.set_color({0.05f, 0.07f, 0.14f, 0.55f});
    // The icons are anchored at 0.2, 0.5 and 0.8 of the panel's height, counted from the bottom,
    // so Restart is lowest and Settings highest.
    for (int i = 0; i < 3; ++i)
        layout::widget<engine::Image>(world, "Dash_Icon", &dash.object(),
                                      layout::at({0.5f, 0.2f + 0.3f * static_cast<float>(i)}, {}, {84, 84}))
            .set_picture(book.icon(i == 0   ? Icon::Restart
                                   : i == 1 ? Icon::Home
                                            : Icon::Settings));
}

}  // namespace

engine::SceneDefinition benchmark_scene() {
    // Null is returned because the scene has no assets of its own to hand over; build_benchmark
    // ignores that argument.
    return {[](engine::LoadProgress& p) -> std::shared_ptr<engine::SceneAssets> {
                PictureBook::get();
                p.report(1);
                return nullptr;
            },
            build_benchmark};
}

}  // namespace content
