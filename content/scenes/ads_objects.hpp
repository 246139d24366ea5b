#pragma once
// The menu scene's ad and free-coin objects: the ad service's overlay, the surviving ad
// controller "AdsController", the store links on "SOUND", and the free-coin video button
// "FreeCoin" with its cooldown clock and label (top left of the screen).

namespace engine {
class World;
class Object;
}  // namespace engine

namespace content {

struct AdsObjects {
    engine::Object* controller = nullptr;
    engine::Object* free_coin = nullptr;
};

// Call after the object "SOUND" has been built.
AdsObjects build_ads_objects(engine::World& world);

}  // namespace content
