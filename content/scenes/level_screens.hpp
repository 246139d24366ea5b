#pragma once
// The level's screens on one canvas 1280 units wide: the HUD (pause, the touch panel's restart
// and home, level, time, coins, the drift "+N" panel), the touch panel in its three control
// modes with its mode, camera, repair, reset, free reset, horn, behaviour, suspension, gear and
// nitro buttons, and the pause, level-complete, level-failed and rate screens, each wired to the
// level controller, the touch panel and the drift counter. Double cash and the continue after a
// failure wait for a rewarded video (see game/ads/RewardedVideoGate.hpp). While paused the touch panel is
// hidden, so nothing sits under the banner's strip when the pause shows the banner; the screens'
// own content stays above that strip on any window shape.

#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
class World;
}  // namespace engine
namespace game {
class LevelKeys;
class MobileButtons;
class PlayArea;
class RewardedVideoGate;
}  // namespace game

namespace content {

struct LevelScreens {
    engine::Ref<engine::Object> canvas, hud, touch_panel;
    engine::Ref<game::MobileButtons> panel;
    engine::Ref<game::LevelKeys> keys;
    engine::Ref<game::RewardedVideoGate> double_cash_video, continue_video;
};

// Builds the canvas "Level_Canvas" and fills in the controller's panels, labels and buttons.
LevelScreens build_level_screens(engine::World& world, game::PlayArea& play);

}  // namespace content
