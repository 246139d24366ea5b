// Building the loading screen: its scene, bar, count and car, clear of the banner's strip.
#include "content/scenes/loading_scene.hpp"

#include "content/pictures/loading_pictures.hpp"
#include "content/scenes/banner_clearance.hpp"
#include "game/front_end/Loading_Script.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"
#include "platform/tween/tween.hpp"

namespace content {

namespace layout = engine::layout;

namespace {

struct LoadingAssets : engine::SceneAssets {
    LoadingPictures pictures;
};

std::shared_ptr<engine::SceneAssets> prepare_loading(engine::LoadProgress&) {
    auto assets = std::make_shared<LoadingAssets>();
    assets->pictures = make_loading_pictures();
    return assets;
}

void build_loading(engine::World& world, engine::SceneAssets* prepared) {
    auto* assets = dynamic_cast<LoadingAssets*>(prepared);
    LoadingPictures pictures = assets ? assets->pictures : make_loading_pictures();

    // The road colour below, the sky's above, and the 16:9 scene between, standing on the area
    // above the banner so that the bar, the car and the count always clear the banner's strip.
    engine::Object& canvas = world.create_object("Canvas");
    make_wide_canvas(canvas);
    auto& ground = layout::widget<engine::RawImage>(world, "Ground", &canvas, layout::fill());
    ground.set_color(pictures.road);
    engine::Object& area = above_banner(world, canvas);
    auto& sky = layout::widget<engine::RawImage>(world, "Sky", &area,
                                                 engine::UiRect::at({0.5f, 0}, {0, 600}, {1280, 4000}, {0.5f, 0}));
    sky.set_color(pictures.sky_top);
    auto bottom = [](engine::Vec2 offset, engine::Vec2 size) { return layout::at({0.5f, 0}, offset, size); };
    // On a 16:9 window the scene fills the screen exactly.
    auto& raw = layout::widget<engine::RawImage>(world, "Load_RAW", &area, bottom({0, 247}, {1280, 720}));
    raw.set_texture(pictures.frames.front());

    auto& bar_back = layout::widget<engine::Image>(world, "Bar_Back", &area, bottom({0, 40}, {820, 40}));
    bar_back.set_picture(pictures.bar_back);
    auto& bar = layout::widget<engine::Image>(world, "Fill_Bar", &area, bottom({0, 40}, {800, 28}));
    bar.set_picture(pictures.bar_fill);
    bar.set_fill_amount(0);

    // The car drives along the bar once the lights are all lit, wheels on the road; the count and
    // the caption sit above its lane, so it never passes over them.
    auto& car = layout::widget<engine::RawImage>(world, "MoveCar_Obj", &area, bottom({0, 110}, {192, 96}));
    car.set_texture(pictures.car);
    tween::Tween::Settings drive{{-420, 0, 0}, {420, 0, 0}, 2.2f, tween::Ease::InOutSine, tween::LoopMode::Restart,
                                 true};
    car.object().add_component<tween::Tween>(drive);
    auto& count = layout::widget<engine::Text>(world, "Count_TXT", &area, bottom({0, 215}, {300, 60}), "0%", 44.0f);
    count.set_bold(true);
    layout::widget<engine::Text>(world, "Caption", &area, bottom({0, 275}, {600, 50}), "LOADING", 34.0f);

    engine::Object& controller = world.create_object("Loading");
    auto& script = controller.add_component<game::Loading_Script>();
    script.Fill_Bar = &bar;
    script.Count_TXT = &count;
    script.Load_RAW = &raw;
    script.Texture_IMG = pictures.frames;
    script.MoveCar_Obj = &car.object();
}

}  // namespace

engine::SceneDefinition loading_scene() {
    return {prepare_loading, build_loading};
}

}  // namespace content
