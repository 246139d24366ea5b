#include "content/scenes/loading_scene.hpp"

#include "content/pictures/loading_pictures.hpp"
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

    engine::Object& canvas = world.create_object("Canvas");
    auto& raw = layout::widget<engine::RawImage>(world, "Load_RAW", &canvas, layout::fill());
    raw.set_texture(pictures.frames.front());

    const engine::Vec2 bar_anchor{0.5f, 0.14f};
    auto& bar_back = layout::widget<engine::Image>(world, "Bar_Back", &canvas, layout::at(bar_anchor, {}, {820, 40}));
    bar_back.set_picture(pictures.bar_back);
    auto& bar = layout::widget<engine::Image>(world, "Fill_Bar", &canvas, layout::at(bar_anchor, {}, {800, 28}));
    bar.set_picture(pictures.bar_fill);
    bar.set_fill_amount(0);
    auto& count = layout::widget<engine::Text>(world, "Count_TXT", &canvas, layout::at({0.5f, 0.22f}, {}, {300, 60}),
                                               "0%", 44.0f);
    count.set_bold(true);
    layout::widget<engine::Text>(world, "Caption", &canvas, layout::at({0.5f, 0.3f}, {}, {600, 50}), "LOADING", 34.0f);

    // The car drives along the bar once the lights are all lit.
    auto& car =
        layout::widget<engine::RawImage>(world, "MoveCar_Obj", &canvas, layout::at(bar_anchor, {0, 70}, {192, 96}));
    car.set_texture(pictures.car);
    tween::Tween::Settings drive{{-420, 0, 0}, {420, 0, 0}, 2.2f, tween::Ease::InOutSine, tween::LoopMode::Restart,
                                 true};
    car.object().add_component<tween::Tween>(drive);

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
