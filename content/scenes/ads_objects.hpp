#pragma once
// The menu scene's ad and free-coin objects: the ad service's overlay, the surviving ad
// controller "AdsController", the store links on "SOUND", the free-coin video button "FreeCoin"
// with its label (top left of the screen), and the cooldown clock "FreeCoin_Clock", made once and
// kept across scene loads.

#include "platform/ads_sdk/ad_overlay.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace content {

struct AdsObjects {
    engine::Ref<engine::Object> controller;
    engine::Ref<engine::Object> free_coin;
};

// Call after the object "SOUND" has been built.
AdsObjects build_ads_objects(engine::World& world);
// The ad overlay's widgets, from the screen file "ad" (content/screens/data/ad.toml): the builder
// the overlay is installed with. A fault in the file is a ScreenError naming it.
ads_sdk::AdOverlayWidgets build_ad_overlay_widgets(engine::World& world, engine::Object& root,
                                                   const ads_sdk::AdOverlayActions& actions);
// The ad service's overlay (laid out by build_ad_overlay_widgets), the ad controller and the store
// links alone (a level opened without the menu); a second controller removes itself, as in a
// reloaded menu.
engine::Object& build_ad_controller(engine::World& world);

}  // namespace content
