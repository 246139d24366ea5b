#include "content/scenes/splash_scene.hpp"

#include "content/pictures/painter.hpp"
#include "content/scenes/sound_object.hpp"
#include "content/scenes/ui_layout.hpp"
#include "content/sounds/sound_bank.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"

namespace content {

namespace {

struct SplashAssets : engine::SceneAssets {
    engine::TexturePtr backdrop;
};

std::shared_ptr<engine::SceneAssets> prepare_splash(engine::LoadProgress& progress) {
    auto assets = std::make_shared<SplashAssets>();
    auto sky = paint::canvas("menu_backdrop", 256, 256);
    paint::vertical_gradient(*sky, {0.05f, 0.1f, 0.3f, 1}, {0.85f, 0.35f, 0.2f, 1});
    assets->backdrop = sky;
    progress.report(0.5f);
    SoundBank::get();
    return assets;
}

void build_splash(engine::World& world, engine::SceneAssets* prepared) {
    auto* assets = dynamic_cast<SplashAssets*>(prepared);
    build_sound_object(world);
    world.create_object("Main Camera");
    engine::Object& canvas = world.create_object("Canvas");
    auto& back = layout::widget<engine::RawImage>(world, "Backdrop", &canvas, layout::fill());
    if (assets) back.set_texture(assets->backdrop);
    auto& title = layout::widget<engine::Text>(world, "Title", &canvas, layout::at({0.5f, 0.6f}, {}, {900, 140}),
                                               "DRIFT GARAGE", 96.0f);
    title.set_bold(true);
}

}  // namespace

engine::SceneDefinition splash_scene() { return {prepare_splash, build_splash}; }

}  // namespace content
