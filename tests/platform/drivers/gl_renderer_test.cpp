// The OpenGL renderer in a real window (a private Xvfb when there is no display): lit meshes, culling,
// shadows, the turning sky, camera near planes, and interface pictures and text on top.

#include "platform/drivers/gl/gl_renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/drivers/gl/png_file.hpp"
#include "platform/drivers/sdl/sdl_window.hpp"
#include "platform/drivers/sdl/text_rasterizer.hpp"
#include "platform/drivers/test_display.hpp"
#include "platform/drivers/text_ink.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/contact_shadow.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Color;
using testing_support::TestWorld;

engine::MaterialPtr material(Color c, bool unlit = false) {
    auto m = std::make_shared<engine::Material>();
    m->color = c;
    m->unlit = unlit;
    m->smoothness = 0;  // no highlight: the colour shows as it is lit
    return m;
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.available()) GTEST_SKIP() << display.reason();
        drivers::sdl::WindowSettings s;
        s.width = 320;
        s.height = 180;
        s.vsync = false;
        std::string why;
        window = drivers::sdl::SdlWindow::open(s, why);
        ASSERT_TRUE(window) << why;
        text = drivers::sdl::TextRasterizer::open(why);
        ASSERT_TRUE(text) << why;
        renderer = drivers::gl::GlRenderer::create(text.get(), why);
        ASSERT_TRUE(renderer) << why;
        renderer->set_target_size(window->drawable_size());
    }
    void TearDown() override {
        renderer.reset();
        text.reset();
        window.reset();
    }
    std::shared_ptr<engine::Texture> draw() {
        w.frames(1);
        renderer->render(w.world());
        return renderer->read_pixels();
    }
    engine::Camera& camera(engine::Vec3 pos, engine::Vec3 euler) {
        engine::Object& o = w->create_object("Main Camera");
        o.transform().set_position(pos);
        o.transform().set_euler_angles(euler);
        auto& c = o.add_component<engine::Camera>();
        c.background = {0, 0, 0, 1};
        return c;
    }
    static float brightness(Color c) { return c.r + c.g + c.b; }
    // An orange box of `size` at `at`, over the ground of roof_over_ground, under a sun of `sun` angles.
    engine::Object& turning_box(engine::Vec3 at, engine::Vec3 size, engine::Vec3 sun) {
        w->find("Sun")->transform().set_euler_angles(sun);
        engine::Object& turning = w->create_object("Turning");
        turning.transform().set_position(at);
        turning.add_component<engine::MeshRenderer>(engine::mesh_factory::box(size),
                                                    std::vector<engine::MaterialPtr>{material({0.9f, 0.3f, 0.1f, 1})});
        return turning;
    }
    // A second renderer that draws every frame whole, to be fed the same frames as `renderer`.
    std::unique_ptr<drivers::gl::GlRenderer> make_whole_renderer() {
        std::string why;
        auto whole = drivers::gl::GlRenderer::create(text.get(), why);
        EXPECT_TRUE(whole) << why;
        if (!whole) return nullptr;
        whole->set_target_size(window->drawable_size());
        whole->set_keep_still_scene(false);
        return whole;
    }
    // The next frame drawn by both `whole` and `renderer`; gives how many colour channels differ.
    int differing_from_whole(drivers::gl::GlRenderer& whole) {
        w.frames(1);
        whole.render(w.world());
        auto all = whole.read_pixels();
        renderer->render(w.world());
        auto kept = renderer->read_pixels();
        int n = 0;
        for (std::size_t i = 0; i < kept->rgba.size(); ++i) n += kept->rgba[i] != all->rgba[i] ? 1 : 0;
        return n;
    }
    // Grey ground under a sun shining straight down, seen from above at 45 degrees, and a blue roof
    // held 2 m over the ground to the right of the origin.
    engine::Object& roof_over_ground() {
        camera({0, 8, -8}, {45, 0, 0});
        auto& sun = w->create_object("Sun");
        sun.transform().set_euler_angles({90, 0, 0});  // straight down
        sun.add_component<engine::DirectionalLight>();
        w->create_object("Ground").add_component<engine::MeshRenderer>(
            engine::mesh_factory::plane(40, 40), std::vector<engine::MaterialPtr>{material({0.8f, 0.8f, 0.8f, 1})});
        engine::Object& roof = w->create_object("Roof");
        roof.transform().set_position({3, 2, 0});
        roof.add_component<engine::MeshRenderer>(engine::mesh_factory::box({2, 0.2f, 2}),
                                                 std::vector<engine::MaterialPtr>{material({0.2f, 0.2f, 0.9f, 1})});
        return roof;
    }
    // A 200-unit square picture of colour `c` in the canvas's top right corner.
    engine::Image& corner_square(engine::Object& canvas, Color c) {
        auto& img = w->create_object("Corner", &canvas).add_component<engine::Image>();
        engine::UiRect r;
        r.anchor_min = r.anchor_max = {1, 1};
        r.pivot = {1, 1};
        r.size_delta = {200, 200};
        img.set_rect(r);
        img.set_color(c);
        return img;
    }
    // Where a point on that ground shows in the 320x180 window.
    static std::pair<int, int> ground_pixel(engine::Vec3 p) {
        engine::Mat4 vp = engine::Mat4::perspective(60, 320.0f / 180.0f, 0.3f, 1000) *
                          engine::Mat4::view_from({0, 8, -8}, engine::Quat::euler({45, 0, 0}));
        engine::Vec3 n = vp.transform_point(p);
        return {static_cast<int>((n.x + 1) / 2 * 320), static_cast<int>((1 - n.y) / 2 * 180)};
    }
    // How bright the ground shows at a point of it.
    static float ground_at(const engine::Texture& px, engine::Vec3 p) {
        auto [x, y] = ground_pixel(p);
        return brightness(px.pixel(x, y));
    }
    // A red crate held 2 m over the ground to the left of the origin, beside roof_over_ground's roof.
    engine::Object& crate_beside_roof() {
        engine::Object& crate = w->create_object("Crate");
        crate.transform().set_position({-3, 2, 0});
        crate.add_component<engine::MeshRenderer>(engine::mesh_factory::box({2, 0.2f, 2}),
                                                  std::vector<engine::MaterialPtr>{material({0.9f, 0.2f, 0.2f, 1})});
        return crate;
    }

    testing_support::TestDisplay display;
    TestWorld w;
    std::unique_ptr<drivers::sdl::SdlWindow> window;
    std::unique_ptr<drivers::sdl::TextRasterizer> text;
    std::unique_ptr<drivers::gl::GlRenderer> renderer;
};

TEST_F(GlRendererTest, ALitBoxShowsItsColourInFrontOfTheBackground) {
    camera({0, 0, -5}, {0, 0, 0});
    w->create_object("Sun").add_component<engine::DirectionalLight>().shadows = false;
    w->create_object("Box").add_component<engine::MeshRenderer>(
        engine::mesh_factory::box({2, 2, 2}), std::vector<engine::MaterialPtr>{material({0.9f, 0.1f, 0.1f, 1})});
    auto px = draw();
    Color centre = px->pixel(160, 90);
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.g, 0.2f);
    EXPECT_LT(centre.b, 0.2f);
    EXPECT_EQ(px->pixel(5, 5), (Color{0, 0, 0, 1}));
    // Lit face seen head-on by a sun shining the same way is brighter than ambient alone.
    w->find("Sun")->set_active(false);
    EXPECT_LT(draw()->pixel(160, 90).r, centre.r - 0.2f);
}

TEST_F(GlRendererTest, ABoxCastsAShadowOnTheGroundUnderTheSun) {
    roof_over_ground();
    auto px = draw();
    std::string err;
    drivers::write_png(std::filesystem::path(TEST_OUTPUT_DIR) / "gl_shadow.png", *px, err);
    // The ground straight under the roof (projected to the left of it on screen, since the
    // roof is nearer the camera) against open ground the same distance away on the other side.
    // Find the shadow: the darkest grey pixel on the row through the world origin's depth.
    auto [sx, sy] = ground_pixel({3, 0, 0});
    auto [ox, oy] = ground_pixel({-3, 0, 0});
    Color shadowed = px->pixel(sx, sy), open = px->pixel(ox, oy);
    EXPECT_LT(brightness(shadowed), brightness(open) * 0.6f);
    // In full shadow only the ambient light reaches the grey ground: the sky's, which an upward
    // face takes at 1.12 times the ambient colour (a downward one at 0.62).
    const Color ambient = w->render_settings().ambient;
    constexpr float kSkyward = 1.12f;
    EXPECT_NEAR(shadowed.r, 0.8f * kSkyward * ambient.r, 0.03f);
    EXPECT_NEAR(shadowed.g, 0.8f * kSkyward * ambient.g, 0.03f);
    EXPECT_NEAR(shadowed.b, 0.8f * kSkyward * ambient.b, 0.03f);
}

// A contact shadow darkens the ground under its object, softly: darkest at the middle, less toward
// its rim, nothing a little beyond; lift the object 3 m and the patch is gone.
TEST_F(GlRendererTest, AContactShadowDarkensTheGroundUnderItsObject) {
    roof_over_ground();
    w->find("Roof")->set_active(false);
    engine::Object& car = w->create_object("Car");
    car.transform().set_position({-3, 0, 0});
    auto& contact = car.add_component<engine::ContactShadow>();
    contact.half_width = 1.0f;
    contact.half_length = 2.0f;
    auto px = draw();
    auto [cx, cy] = ground_pixel({-3, 0, 0});
    auto [rx, ry] = ground_pixel({-3.7f, 0, 0});
    auto [ox, oy] = ground_pixel({-5.5f, 0, 0});
    const float middle = brightness(px->pixel(cx, cy)), rim = brightness(px->pixel(rx, ry)),
                open = brightness(px->pixel(ox, oy));
    EXPECT_LT(middle, open * 0.75f);
    EXPECT_GT(rim, middle + 0.05f);
    EXPECT_LT(rim, open - 0.05f);
    car.transform().set_position({-3, 3, 0});
    EXPECT_NEAR(brightness(draw()->pixel(cx, cy)), open, 0.03f);
}

// At every quality the scene fills the window: drawn smaller and stretched, or multisampled, the box
// keeps its place and colour and the interface stays sharp on top.
TEST_F(GlRendererTest, EachQualityDrawsTheSameSceneAcrossTheWholeWindow) {
    camera({0, 0, -5}, {0, 0, 0});
    w->create_object("Box").add_component<engine::MeshRenderer>(
        engine::mesh_factory::box({2, 2, 2}), std::vector<engine::MaterialPtr>{material({0, 1, 0, 1}, true)});
    engine::Object& canvas = w->create_object("Canvas");
    corner_square(canvas, {1, 0, 1, 1});
    const drivers::gl::RenderQuality qualities[] = {{0.5f, 1024, 0}, {0.75f, 2048, 0}, {1, 4096, 4}, {1, 2048, 0}};
    for (const auto& q : qualities) {
        SCOPED_TRACE(q.scale);
        renderer->set_quality(q);
        EXPECT_EQ(renderer->quality().shadow_size, q.shadow_size);
        // The first frames of a renderer draw straight onto the window; later ones at the quality's scale.
        draw();
        draw();
        auto px = draw();
        EXPECT_GT(px->pixel(160, 90).g, 0.9f);
        EXPECT_EQ(px->pixel(5, 5), (Color{0, 0, 0, 1}));
        EXPECT_EQ(px->pixel(5, 175), (Color{0, 0, 0, 1}));
        EXPECT_EQ(px->pixel(300, 20), (Color{1, 0, 1, 1}));
        EXPECT_LT(px->pixel(268, 20).b, 0.1f);  // the picture's edge stays on its pixel at any scale
    }
}

// A still screen asks for full resolution: at half scale it then draws exactly what full scale
// draws, where without the request the slanted edges come out blockier.
TEST_F(GlRendererTest, AStillScreenDrawsAtFullResolutionAtAnyQuality) {
    camera({0, 0, -5}, {0, 0, 0});
    engine::Object& box = w->create_object("Box");
    box.transform().set_euler_angles({0, 0, 27});
    box.add_component<engine::MeshRenderer>(engine::mesh_factory::box({2, 2, 2}),
                                            std::vector<engine::MaterialPtr>{material({0, 1, 0, 1}, true)});
    auto settle = [&] {
        draw();
        draw();
        return draw();
    };
    renderer->set_quality({1, 2048, 0});
    auto full = settle();
    auto differing = [&](const engine::Texture& a) {
        int n = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) n += !(a.pixel(x, y) == full->pixel(x, y));
        return n;
    };
    renderer->set_quality({0.5f, 1024, 0});
    EXPECT_GT(differing(*settle()), 20) << "half scale alone draws blockier edges";
    w->render_settings().full_resolution = true;
    EXPECT_EQ(differing(*settle()), 0);
}

// The shadow map is kept while nothing casting into it moves, and drawn again when a caster does.
TEST_F(GlRendererTest, TheShadowMapIsDrawnAgainOnlyWhenACasterMoves) {
    engine::Object& roof = roof_over_ground();
    auto first = draw();
    EXPECT_TRUE(renderer->stats().shadow_redrawn);
    auto kept = draw();
    EXPECT_FALSE(renderer->stats().shadow_redrawn);
    // The kept map still darkens the ground under the roof.
    EXPECT_LT(ground_at(*kept, {3, 0, 0}), ground_at(*kept, {-3, 0, 0}) * 0.6f);
    EXPECT_NEAR(ground_at(*kept, {3, 0, 0}), ground_at(*first, {3, 0, 0}), 0.02f);
    roof.transform().set_position({-3, 2, 0});
    auto moved = draw();
    EXPECT_TRUE(renderer->stats().shadow_redrawn);
    EXPECT_LT(ground_at(*moved, {-3, 0, 0}), ground_at(*moved, {3, 0, 0}) * 0.6f);
}

// What has stood still a while is drawn into its own shadow map once; a moving caster redraws the shadows
// from a copy of it, and both shadows keep falling where they belong.
TEST_F(GlRendererTest, StillCastersAreDrawnIntoTheShadowsOnceWhileAMovingOneIsRedrawn) {
    roof_over_ground();
    renderer->set_shadow_map_size(1024);  // a map that keeps one of what stands still
    engine::Object& crate = crate_beside_roof();
    // Until the roof has stood still long enough, every change draws everything.
    for (int frame = 0; frame < 40; ++frame) {
        crate.transform().set_position({-3, 2, frame % 2 == 0 ? 0.0f : 0.01f});
        draw();
    }
    int still_redraws = 0;
    for (int frame = 0; frame < 10; ++frame) {
        crate.transform().set_position({-3 + 0.1f * static_cast<float>(frame), 2, 0});
        auto px = draw();
        EXPECT_TRUE(renderer->stats().shadow_redrawn);
        still_redraws += renderer->stats().still_shadow_redrawn ? 1 : 0;
        EXPECT_LT(ground_at(*px, {3, 0, 0}), ground_at(*px, {0, 0, 2}) * 0.6f);
        EXPECT_LT(ground_at(*px, {-2.5f + 0.1f * static_cast<float>(frame), 0, 0}), ground_at(*px, {0, 0, 2}) * 0.6f);
    }
    EXPECT_EQ(still_redraws, 0);
}

// A map larger than the kept ones has no second map of what stands still: each redraw draws every caster,
// the still ones' shadows fall where they belong as before, and (what stands still being unchanged) it
// does not count as a redraw of what stands still.
TEST_F(GlRendererTest, ALargeShadowMapDrawsEveryCasterAgainAndKeepsTheShadowsRight) {
    roof_over_ground();
    engine::Object& crate = crate_beside_roof();
    for (int texels : {1024, 2048}) {
        renderer->set_shadow_map_size(texels);
        // The roof stands still long enough to count as still; the crate never does.
        for (int frame = 0; frame < 40; ++frame) {
            crate.transform().set_position({-3, 2, frame % 2 == 0 ? 0.0f : 0.01f});
            draw();
        }
        for (int frame = 0; frame < 6; ++frame) {
            crate.transform().set_position({-3 + 0.1f * static_cast<float>(frame + 1), 2, 0});
            auto px = draw();
            EXPECT_TRUE(renderer->stats().shadow_redrawn) << texels;
            EXPECT_FALSE(renderer->stats().still_shadow_redrawn) << texels;
            // The roof stood still throughout; its shadow and the crate's both fall on the ground.
            EXPECT_LT(ground_at(*px, {3, 0, 0}), ground_at(*px, {0, 0, 2}) * 0.6f) << texels;
            EXPECT_LT(ground_at(*px, {-2.4f + 0.1f * static_cast<float>(frame), 0, 0}), ground_at(*px, {0, 0, 2}) * 0.6f)
                << texels;
        }
        // Nothing moves: neither map is drawn.
        draw();
        draw();
        EXPECT_FALSE(renderer->stats().shadow_redrawn) << texels;
    }
}

// The map of what stands still is kept while the camera turns a little: the casters are the same even
// though the order they are drawn in (nearest the camera first) changes.
TEST_F(GlRendererTest, TheStillShadowMapStaysWhileTheCameraTurnsWithinItsRegion) {
    roof_over_ground();
    renderer->set_shadow_map_size(1024);  // a map that keeps one of what stands still
    engine::Object* cam = w->find("Main Camera");
    ASSERT_TRUE(cam);
    // Half a region step across, so a turn of two degrees either way keeps the sun's region where it is.
    cam->transform().set_position({2.8f, 8, -8});
    for (float x : {0.8f, 4.8f}) {
        engine::Object& post = w->create_object("Post");
        post.transform().set_position({x, 1, x > 2 ? 0.1f : 0.0f});
        post.add_component<engine::MeshRenderer>(engine::mesh_factory::box({0.5f, 2, 0.5f}),
                                                 std::vector<engine::MaterialPtr>{material({0.9f, 0.9f, 0.2f, 1})});
    }
    for (int frame = 0; frame < 35; ++frame) draw();
    int still_redraws = 0;
    for (int frame = 0; frame < 10; ++frame) {
        // The two posts swap places in the nearest-first order with each turn.
        cam->transform().set_euler_angles({45, frame % 2 == 0 ? 2.0f : -2.0f, 0});
        draw();
        still_redraws += renderer->stats().still_shadow_redrawn ? 1 : 0;
    }
    EXPECT_EQ(still_redraws, 0);
}

// Nor while the camera moves a little under a slanting sun, nearer and farther along the sun's way: the
// region keeps its place (and its depth) until the camera has gone a step of it.
TEST_F(GlRendererTest, TheStillShadowMapStaysWhileTheCameraMovesWithinItsRegion) {
    roof_over_ground();
    renderer->set_shadow_map_size(1024);  // a map that keeps one of what stands still
    w->find("Sun")->transform().set_euler_angles({50, 30, 0});
    engine::Object* cam = w->find("Main Camera");
    ASSERT_TRUE(cam);
    for (int frame = 0; frame < 35; ++frame) draw();
    int still_redraws = 0;
    for (int frame = 0; frame < 12; ++frame) {
        // Up and forward by 2 cm a frame: a quarter of a metre in all, against steps of 5.6 m.
        const float d = 0.02f * static_cast<float>(frame);
        cam->transform().set_position({0, 8 + d, -8 + d});
        draw();
        EXPECT_TRUE(renderer->stats().scene);
        still_redraws += renderer->stats().still_shadow_redrawn ? 1 : 0;
    }
    // At most one step's edge crossed on each of the region's three axes.
    EXPECT_LE(still_redraws, 3);
}

// A mesh behind the camera is not drawn; once the camera turns to it, it is.
TEST_F(GlRendererTest, MeshesOutsideTheViewAreCulled) {
    engine::Camera& cam = camera({0, 0, -5}, {0, 0, 0});
    w->create_object("Behind").add_component<engine::MeshRenderer>(
        engine::mesh_factory::box({1, 1, 1}), std::vector<engine::MaterialPtr>{material({0, 1, 0, 1}, true)});
    w->find("Behind")->transform().set_position({0, 0, -10});
    w->create_object("Ahead").add_component<engine::MeshRenderer>(
        engine::mesh_factory::box({2, 2, 2}), std::vector<engine::MaterialPtr>{material({1, 0, 0, 1}, true)});
    auto px = draw();
    EXPECT_EQ(renderer->stats().culled, 1);
    EXPECT_GT(px->pixel(160, 90).r, 0.9f);
    cam.object().transform().set_euler_angles({0, 180, 0});
    px = draw();
    EXPECT_EQ(renderer->stats().culled, 1);
    EXPECT_GT(px->pixel(160, 90).g, 0.9f);
}

TEST_F(GlRendererTest, TheSkyTurnsWithItsRotation) {
    camera({0, 0, 0}, {0, 0, 0});
    auto sky = std::make_shared<engine::Texture>();
    *sky = *engine::Texture::solid("sky", 64, 32, {1, 0, 0, 1});
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) sky->set_pixel(x, y, {0, 0, 1, 1});
    auto mat = material({1, 1, 1, 1});
    mat->texture = sky;
    w->render_settings().skybox = mat;
    // Looking down +z, the sky picture's middle column (where red meets blue) is ahead; a quarter
    // turn either way brings one colour or the other in front.
    mat->set_float("_Rotation", 90);
    Color a = draw()->pixel(160, 90);
    mat->set_float("_Rotation", -90);
    Color b = draw()->pixel(160, 90);
    EXPECT_GT(std::abs(a.r - b.r), 0.9f);
    EXPECT_GT(std::abs(a.b - b.b), 0.9f);
}

TEST_F(GlRendererTest, TheNearClipPlaneCutsAwayWhatIsCloserThanIt) {
    auto& cam = camera({0, 0, -1}, {0, 0, 0});
    w->create_object("Box").add_component<engine::MeshRenderer>(
        engine::mesh_factory::box({0.5f, 0.5f, 0.5f}), std::vector<engine::MaterialPtr>{material({0, 1, 0, 1}, true)});
    cam.near_clip_plane = 0.3f;
    EXPECT_GT(draw()->pixel(160, 90).g, 0.9f);
    cam.near_clip_plane = 2.0f;
    EXPECT_LT(draw()->pixel(160, 90).g, 0.1f);
}

TEST_F(GlRendererTest, InterfacePicturesAndTextAreDrawnOverTheSceneAndFollowResizes) {
    engine::Object& canvas = w->create_object("Canvas");
    corner_square(canvas, {0, 1, 0, 1});
    engine::Object& label = w->create_object("Label", &canvas);
    auto& t = label.add_component<engine::Text>("WWWW", 100.0f);
    engine::UiRect lr;
    lr.size_delta = {600, 200};
    t.set_rect(lr);
    auto px = draw();
    // 320x180 is a quarter of the reference canvas: the 200-unit square is 50 pixels.
    EXPECT_EQ(px->pixel(300, 20), (Color{0, 1, 0, 1}));
    EXPECT_LT(px->pixel(260, 20).g, 0.1f);
    int white = 0, left = 320, right = 0;
    for (int y = 70; y < 110; ++y)
        for (int x = 0; x < 320; ++x)
            if (brightness(px->pixel(x, y)) > 2.7f) {
                ++white;
                left = std::min(left, x), right = std::max(right, x);
            }
    EXPECT_GT(white, 100);
    EXPECT_NEAR(right - left + 1, testing_support::ink_width(*text->render("WWWW", 25, false)), 2);
    EXPECT_NEAR((left + right) / 2.0, 160, 3);

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 180);
    SDL_Delay(50);
    SDL_PumpEvents();
    window->swap();  // the frame loop presents every frame; the new size takes effect there
    renderer->set_target_size(window->drawable_size());
    ASSERT_EQ(renderer->target_size().x, 640);
    px = draw();
    // The square keeps to the top right corner of the wider window.
    EXPECT_EQ(px->pixel(630, 10), (Color{0, 1, 0, 1}));
    EXPECT_LT(px->pixel(300, 20).g, 0.1f);
}

// A picture covering the window is kept and copied while it stays the same; a new colour, a new
// picture or a new window size shows at once, and what lies under it never shows.
TEST_F(GlRendererTest, AWindowCoveringBackdropShowsEachChangeAndHidesWhatIsUnderIt) {
    engine::Object& canvas = w->create_object("Canvas");
    engine::UiRect full;
    full.anchor_min = {0, 0};
    full.anchor_max = {1, 1};
    auto& under = w->create_object("Under", &canvas).add_component<engine::Image>();
    under.set_rect(full);
    under.set_color({1, 0, 0, 1});
    auto& backdrop = w->create_object("Backdrop", &canvas).add_component<engine::Image>();
    backdrop.set_rect(full);
    auto picture = std::make_shared<engine::Texture>();
    *picture = *engine::Texture::solid("backdrop", 4, 4, {0, 0, 1, 1});
    backdrop.set_picture(picture);
    corner_square(canvas, {0, 1, 0, 1});
    for (int frame = 0; frame < 2; ++frame) {
        auto px = draw();
        EXPECT_EQ(px->pixel(10, 170), (Color{0, 0, 1, 1}));
        EXPECT_EQ(px->pixel(300, 20), (Color{0, 1, 0, 1}));
    }
    // The tint multiplies the picture: yellow on blue leaves black.
    backdrop.set_color({1, 1, 0, 1});
    EXPECT_EQ(draw()->pixel(10, 170), (Color{0, 0, 0, 1}));
    auto other = std::make_shared<engine::Texture>();
    *other = *engine::Texture::solid("backdrop 2", 4, 4, {1, 1, 1, 1});
    backdrop.set_picture(other);
    EXPECT_EQ(draw()->pixel(10, 170), (Color{1, 1, 0, 1}));
    backdrop.set_color({1, 1, 1, 1});
    EXPECT_EQ(draw()->pixel(10, 170), (Color{1, 1, 1, 1}));
    // A see-through backdrop lets the red picture under it show again.
    backdrop.set_color({1, 1, 1, 0.5f});
    EXPECT_GT(draw()->pixel(10, 170).r, 0.9f);
    EXPECT_LT(draw()->pixel(10, 170).g, 0.6f);
}

// A picture left for later (a headless-style run that then draws) is painted when first drawn.
TEST_F(GlRendererTest, APictureLeftForLaterIsPaintedWhenFirstDrawn) {
    const bool was = engine::Texture::painted_on_demand();
    engine::Texture::set_painted_on_demand(true);
    const engine::TexturePtr picture =
        engine::Texture::painted("later", [] { return engine::Texture::solid("later", 4, 4, {0, 0, 1, 1}); });
    engine::Texture::set_painted_on_demand(was);
    engine::Object& canvas = w->create_object("Canvas");
    engine::UiRect full;
    full.anchor_min = {0, 0};
    full.anchor_max = {1, 1};
    auto& image = w->create_object("Image", &canvas).add_component<engine::Image>();
    image.set_rect(full);
    image.set_picture(picture);
    EXPECT_FALSE(picture->is_painted());
    EXPECT_EQ(draw()->pixel(10, 170), (Color{0, 0, 1, 1}));
    EXPECT_TRUE(picture->is_painted());
}

// More text than the atlas holds: it starts over, and the text on screen is still drawn.
TEST_F(GlRendererTest, TextKeepsShowingWhenTheAtlasFillsUp) {
    engine::Object& canvas = w->create_object("Canvas");
    auto& label = w->create_object("Label", &canvas).add_component<engine::Text>("", 200.0f);
    engine::UiRect lr;
    lr.size_delta = {1200, 600};
    label.set_rect(lr);
    // Each run is some 50x50 texels at this size; 2,000 of them overfill a 2048x1024 atlas.
    int drawn = 0;
    for (int i = 0; i < 2000; i += 97) {
        for (int k = 0; k < 97; ++k) {
            label.set_text(std::to_string(i + k));
            w.frames(1);
            renderer->render(w.world());
        }
        auto px = renderer->read_pixels();
        int white = 0;
        for (int y = 60; y < 120; ++y)
            for (int x = 100; x < 220; ++x) white += brightness(px->pixel(x, y)) > 2.7f ? 1 : 0;
        drawn += white > 50 ? 1 : 0;
    }
    EXPECT_EQ(drawn, 21);
}

// A fine checkerboard drawn at a quarter of its size shows as even grey: the smaller picture levels are
// the mean of the texels they stand for.
TEST_F(GlRendererTest, PicturesDrawnSmallShowTheMeanOfTheirTexels) {
    auto checker = std::make_shared<engine::Texture>();
    *checker = *engine::Texture::solid("checker", 256, 256, {0, 0, 0, 1});
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if ((x + y) % 2 == 0) checker->set_pixel(x, y, {1, 1, 1, 1});
    engine::Object& canvas = w->create_object("Canvas");
    auto& img = w->create_object("Checker", &canvas).add_component<engine::Image>();
    engine::UiRect r;
    r.size_delta = {256, 256};  // 64 pixels in the 320x180 window
    img.set_rect(r);
    img.set_picture(checker);
    auto px = draw();
    for (int y = 70; y < 110; y += 7)
        for (int x = 140; x < 180; x += 7) {
            const Color c = px->pixel(x, y);
            EXPECT_NEAR(c.r, 0.5f, 0.06f) << x << "," << y;
            EXPECT_NEAR(c.g, c.r, 0.01f);
        }
}

}  // namespace

// The interface is kept in a layer and painted again only where it changed; laid over the scene it
// looks as drawn straight onto the window: the same pixels over an opaque backdrop (a menu), and within
// one step of rounding where see-through widgets lie over the 3D (the HUD).
class GlInterfaceLayerTest : public GlRendererTest {
protected:
    // `tolerance` per channel, against a renderer drawing straight onto the window.
    // `panel`: a see-through panel over most of the window, as the garage's are.
    void repaints_only_a_change_and_looks_as_drawn_directly(bool scene, float tolerance, bool panel = false) {
        engine::Object& canvas = w->create_object("Canvas");
        if (scene) {
            roof_over_ground();
        } else {
            auto& back = w->create_object("Backdrop", &canvas).add_component<engine::Image>();
            back.set_rect(engine::UiRect::stretch());
            back.set_picture(engine::Texture::solid("menu back", 4, 4, {0.1f, 0.3f, 0.5f, 1}));
        }
        if (panel) {
            auto& glass = w->create_object("Panel", &canvas).add_component<engine::Image>();
            glass.set_rect(engine::UiRect::stretch());
            glass.set_color({0.1f, 0.1f, 0.2f, 0.3f});
        }
        auto& shade = w->create_object("Shade", &canvas).add_component<engine::Image>();
        shade.set_rect(engine::UiRect::at({0.25f, 0.5f}, {}, {500, 600}));
        shade.set_color({0, 0, 0, 0.45f});
        corner_square(canvas, {0, 1, 0, 0.7f});
        auto& label = w->create_object("Speed", &canvas).add_component<engine::Text>("42 km/h", 60.0f);
        label.set_rect(engine::UiRect::at({0.25f, 0.5f}, {}, {400, 100}));

        auto direct = [&] {
            // A renderer on its first frame draws the interface straight onto the window.
            std::string why;
            auto fresh = drivers::gl::GlRenderer::create(text.get(), why);
            EXPECT_TRUE(fresh) << why;
            fresh->set_target_size(window->drawable_size());
            fresh->render(w.world());
            return fresh->read_pixels();
        };
        auto compare = [&](const engine::Texture& layered, const engine::Texture& reference) {
            ASSERT_EQ(layered.rgba.size(), reference.rgba.size());
            int worst = 0;
            std::size_t differ = 0;
            for (std::size_t i = 0; i < layered.rgba.size(); ++i) {
                const int d = std::abs(layered.rgba[i] - reference.rgba[i]);
                worst = std::max(worst, d);
                differ += d != 0 ? 1 : 0;
            }
            EXPECT_LE(static_cast<float>(worst) / 255.0f, tolerance) << differ << " channels differ";
        };
        for (int frame = 0; frame < 3; ++frame) draw();
        EXPECT_TRUE(renderer->stats().ui_repainted) << "the layer's first frame paints it whole";
        auto first = draw();
        compare(*first, *direct());
        // Over a kept scene, an interface over the whole window goes on with the scene in one pass.
        if (panel) {
            EXPECT_TRUE(renderer->stats().one_pass);
        }
        // Something is drawn: the label's white ink over the dark shade.
        int ink = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 160; ++x) ink += first->pixel(x, y).r > 0.8f && first->pixel(x, y).g > 0.8f ? 1 : 0;
        EXPECT_GT(ink, 20);
        const long painted = renderer->interface_layer().redraws();
        for (int frame = 0; frame < 10; ++frame) draw();
        EXPECT_EQ(renderer->interface_layer().redraws(), painted) << "a still screen is not painted again";
        EXPECT_FALSE(renderer->stats().ui_repainted);

        label.set_text("43 km/h");
        auto changed = draw();
        EXPECT_EQ(renderer->interface_layer().redraws(), painted + 1);
        const engine::PixelRect region = renderer->interface_layer().last_region();
        EXPECT_LT(region.width() * region.height(), 320 * 180 / 4) << "only around the label";
        compare(*changed, *direct());
    }
};

TEST_F(GlInterfaceLayerTest, AMenuOverAnOpaqueBackdropShowsTheSamePixels) {
    repaints_only_a_change_and_looks_as_drawn_directly(false, 0);
}

TEST_F(GlInterfaceLayerTest, AHudOverTheSceneShowsTheSamePixelsWithinRounding) {
    repaints_only_a_change_and_looks_as_drawn_directly(true, 1.5f / 255);
}

// Two see-through pictures over each other are rounded twice in the layer's eight bits.
TEST_F(GlInterfaceLayerTest, PanelsOverTheSceneLaidInOnePassShowTheSamePixelsWithinRounding) {
    repaints_only_a_change_and_looks_as_drawn_directly(true, 2.5f / 255, true);
}

// While the view stands still only what moved is drawn again, with its shadow, and the frame looks as
// one drawn whole; a still frame draws no scene at all, and a moving view draws all of it.
TEST_F(GlRendererTest, AStillViewDrawsAgainOnlyWhereSomethingMovedAndLooksAsDrawnWhole) {
    engine::Object& roof = roof_over_ground();
    roof.transform().set_position({-4, 2, 2});
    // A low sun throws the turning box's shadow well away from the box.
    engine::Object& turning = turning_box({2, 2.5f, 0}, {1, 1, 1}, {45, 60, 0});
    auto whole_renderer = make_whole_renderer();
    ASSERT_TRUE(whole_renderer);
    auto both = [&] { return differing_from_whole(*whole_renderer); };
    const long all = 320L * 180L;
    for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(both(), 0);
    EXPECT_EQ(renderer->stats().scene_pixels, 0) << "nothing moved";
    EXPECT_EQ(whole_renderer->stats().scene_pixels, all);
    for (int frame = 0; frame < 12; ++frame) {
        turning.transform().set_euler_angles({0, 7.5f * static_cast<float>(frame + 1), 0});
        EXPECT_EQ(both(), 0) << "frame " << frame;
        const long drawn = renderer->stats().scene_pixels;
        EXPECT_GT(drawn, 0);
        EXPECT_LT(drawn * 3, all) << "the turning box and its shadow, not the ground and the roof";
    }
    // Once the box stops, nothing is drawn again.
    EXPECT_EQ(both(), 0);
    EXPECT_EQ(both(), 0);
    EXPECT_EQ(renderer->stats().scene_pixels, 0);
    // A box taken away leaves its place to draw again; a view that moves draws the whole scene.
    turning.set_active(false);
    EXPECT_EQ(both(), 0);
    EXPECT_GT(renderer->stats().scene_pixels, 0);
    engine::Object* cam = w->find("Main Camera");
    ASSERT_TRUE(cam);
    cam->transform().set_position({0.2f, 8, -8});
    EXPECT_EQ(both(), 0);
    EXPECT_EQ(renderer->stats().scene_pixels, all);
    // A menu without the scene in between: the roof turns green meanwhile, and the scene that comes back
    // under the same view shows it (drawn small, as the scene of a level at low quality is, so it is
    // drawn offscreen from its first frame back).
    for (auto* r : {renderer.get(), whole_renderer.get()}) r->set_quality({0.5f, 1024, 0});
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(both(), 0);
    cam->set_active(false);
    EXPECT_EQ(both(), 0);
    roof.get_component<engine::MeshRenderer>()->set_materials({material({0.1f, 0.9f, 0.1f, 1})});
    EXPECT_EQ(both(), 0);
    cam->set_active(true);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(both(), 0) << "frame " << frame << " back in the scene";
}

// Something large creeping a fraction of a pixel a frame under a still view (the showroom's car on its
// turntable) is drawn half one frame and half the next: each frame fills about half of what moved, every
// half is at most one frame behind, and once it stops the frame is again exactly as drawn whole.
TEST_F(GlRendererTest, ALargeSlowTurnIsDrawnAHalfAFrameAndCatchesUpWhenItStops) {
    roof_over_ground().transform().set_position({-6, 2, 4});
    engine::Object& turning = turning_box({0, 1.5f, 0}, {6, 3, 4}, {50, 30, 0});
    auto whole_renderer = make_whole_renderer();
    ASSERT_TRUE(whole_renderer);
    auto both = [&] { return differing_from_whole(*whole_renderer); };
    for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(both(), 0);
    float angle = 0;
    for (int frame = 0; frame < 16; ++frame) {
        // A tenth of a degree a frame: the box's corners shift by well under a pixel.
        angle += 0.1f;
        turning.transform().set_euler_angles({0, angle, 0});
        const int differ = both();
        const long drawn = renderer->stats().scene_pixels;
        const long due = renderer->stats().scene_pixels_due;
        EXPECT_GT(drawn, 0) << "frame " << frame;
        EXPECT_GE(due * 20, 320L * 180L) << "the box and its shadow fill over a twentieth of the window";
        // Half of what is due, give or take a row.
        EXPECT_LE(drawn * 2, due + 320) << "frame " << frame;
        EXPECT_GE(drawn * 2, due - 320) << "frame " << frame;
        // The half drawn a frame ago lags by a tenth of a degree: a few edge pixels at most.
        EXPECT_LT(differ, 3 * 60) << "frame " << frame;
    }
    // Stopped, the half still behind is drawn, and the frame is again exactly as drawn whole.
    both();
    EXPECT_EQ(both(), 0);
    EXPECT_EQ(both(), 0);
    EXPECT_EQ(renderer->stats().scene_pixels, 0);
}
