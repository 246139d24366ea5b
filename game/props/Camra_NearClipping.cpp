// "CAM_VIEW" 4 gives 0.05, anything else 0.3.
#include "game/props/Camra_NearClipping.hpp"

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/camera.hpp"

namespace game {

// Sets the near plane each frame from the view number that the camera hook stores, so neither side
// calls the other.
void Camra_NearClipping::start() {
    camera_ = object().get_component<engine::Camera>();
}

void Camra_NearClipping::update() {
    // Looks again while the reference is empty.
    if (!camera_) camera_ = object().get_component<engine::Camera>();
    if (camera_) camera_->near_clip_plane = prefs().get_int(keys::CAM_VIEW) == 4 ? 0.05f : 0.3f;
}

}  // namespace game
