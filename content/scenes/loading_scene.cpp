// Building the loading screen from its screen file: its scene, bar, count and car, clear of the
// banner's strip.
#include "content/scenes/loading_scene.hpp"

#include "content/pictures/loading_pictures.hpp"
#include "content/scenes/banner_clearance.hpp"
#include "content/screens/screen_builder.hpp"
#include "game/front_end/Loading_Script.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/tween/tween.hpp"

namespace content {

namespace {

// Makes the loading screen in two steps: the pictures are made first and kept in an asset object,
// then the build step binds them by name, lets the screen file lay out the widgets, and passes
// those widgets and the picture frames to the controller on the object "Loading". The bindings
// must be filled before the file is built, and the widget refs are read only after it.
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
    // Without prepared assets, or with some other type of them, the cast gives null and the
    // pictures are made here instead.
    LoadingPictures pictures = assets ? assets->pictures : make_loading_pictures();

    // The screen is in content/screens/data/loading.toml; the colours around the scene are the
    // scene's own, from its pictures.
    engine::Object& canvas = world.create_object("Canvas");
    make_wide_canvas(canvas);
    ScreenBindings bind;
    bind.picture("bar_back", pictures.bar_back);
    bind.picture("bar_fill", pictures.bar_fill);
    bind.picture("car", pictures.car);
    const std::pair<const char*, engine::Color> colours[] = {{"Ground", pictures.road}, {"Sky", pictures.sky_top}};
    // The setter uses the RawImage without a check, so the kinds bound here have to be ones that
    // carry it.
    for (const auto& [name, c] : colours)
        bind.setter(name, kinds_holding<engine::RawImage>(), [colour = c](engine::Object& o, const ScreenIndex&) {
            o.get_component<engine::RawImage>()->set_color(colour);
        });
    engine::Ref<engine::RawImage> raw;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Object> car;
    engine::Ref<engine::Text> count;
    bind.field("Load_RAW", raw);
    bind.field("Fill_Bar", bar);
    bind.field("MoveCar_Obj", car);
    bind.field("Count_TXT", count);
    build_screen_file(world, canvas, "loading", bind);
    // The refs are filled by the build above. There must be at least one frame, since front()
    // needs a list that is not empty.
    raw->set_texture(pictures.frames.front());
    bar->set_fill_amount(0);
    // The car runs from x -420 to 420, slowest at both ends, then starts again from the left.
    tween::Tween::Settings drive{{-420, 0, 0}, {420, 0, 0}, 2.2f, tween::Ease::InOutSine, tween::LoopMode::Restart,
                                 true};
    car->add_component<tween::Tween>(drive);

    engine::Object& controller = world.create_object("Loading");
    auto& script = controller.add_component<game::Loading_Script>();
    script.Fill_Bar = bar;
    script.Count_TXT = count;
    script.Load_RAW = raw;
    script.Texture_IMG = pictures.frames;
    script.MoveCar_Obj = car;
}

}  // namespace

engine::SceneDefinition loading_scene() {
    return {prepare_loading, build_loading};
}

}  // namespace content
