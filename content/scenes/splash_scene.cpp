// The menu scene: its sounds, menu, ads and free-coin button, and the look of the garage's lock.
#include "content/scenes/splash_scene.hpp"

#include "content/menu/menu_art.hpp"
#include "content/menu/menu_builder.hpp"
#include "content/scenes/ads_objects.hpp"
#include "content/scenes/sound_object.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/front_end/DimWhenLocked.hpp"
#include "game/front_end/Splash.hpp"
#include "game/garage/CAR_UPGRADE.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/button.hpp"

namespace content {

namespace {

struct SplashAssets : engine::SceneAssets {
    MenuArt art;
};

std::shared_ptr<engine::SceneAssets> prepare_splash(engine::LoadProgress& progress) {
    auto assets = std::make_shared<SplashAssets>();
    SoundBank::get();
    progress.report(0.3f);
    assets->art = make_menu_art();
    return assets;
}

void build_splash(engine::World& world, engine::SceneAssets* prepared) {
    auto* assets = dynamic_cast<SplashAssets*>(prepared);
    build_sound_object(world);
    game::Splash& menu = build_menu(world, assets ? assets->art : make_menu_art());
    AdsObjects ads = build_ads_objects(world);
    // The garage's NEXT is locked while the car shown is not owned, and looks it, as the free-coin
    // video button does while it waits.
    if (engine::Object* garage = world.find("Garage"))
        if (auto* cars = garage->get_component<game::CAR_UPGRADE>(); cars && cars->BT_NEXT)
            cars->BT_NEXT->object().add_component<game::DimWhenLocked>().look_like_a_locked_button();
    // The free-coin button belongs to the main panel, under any dialog; its clock is kept across
    // scene loads, so the cooldown keeps counting while other panels or scenes are open.
    if (ads.free_coin && menu.Splash_Obj)
        for (const char* part : {"FreeCoin_BT", "Time_Lbl"})
            if (engine::Object* o = ads.free_coin->find_child(part)) o->set_parent(menu.Splash_Obj);
}

}  // namespace

engine::SceneDefinition splash_scene() {
    return {prepare_splash, build_splash};
}

}  // namespace content
