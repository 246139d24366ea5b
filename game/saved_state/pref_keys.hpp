#pragma once
// Every key the game keeps in the preference store. Per-car keys are composed by car_key().
//
// Two classes of keys, by what a crash may cost:
// - Durable (every key not listed in kCoalescedKeys): progress, coins, purchases, garage state, settings,
//   first-run markers, routing and the free-coin clock. Stored by the flush at the end of the frame that
//   changed them, so a kill right after that frame loses nothing of them.
// - Coalesced (kCoalescedKeys): the per-frame message board values the car republishes every frame (speed,
//   steering angle, drift flag, falling flag, camera view). Every reader gets them from memory within the
//   frame, and the next run starts them afresh, so they are stored at most once a second and on pause and
//   quit; a crash loses at most the last second of them, which costs nothing.

#include <string_view>

namespace game::keys {

using Key = std::string_view;

// First-run markers.
inline constexpr Key DEFAULT_VALUES = "DEFAULT_VALUES";
inline constexpr Key FIRST_TIME_VALUES = "FIRST_TIME_VALUES";
inline constexpr Key One_Time_SET = "One_Time_SET";

// Progress and currency.
inline constexpr Key CURRENT_GOLD = "CURRENT_GOLD";
inline constexpr Key LVL_NO = "LVL_NO";
inline constexpr Key LVL_COMPLETED = "LVL_COMPLETED";
inline constexpr Key GamePlayDrift_Coin = "GamePlayDrift_Coin";
inline constexpr Key Car_RESET_3TIME = "Car_RESET_3TIME";

// Car selection and garage state (keys only ever used spelled out).
inline constexpr Key SELECTED_CAR_INDEX = "SELECTED_CAR_INDEX";
inline constexpr Key SELECTED_PARTNER_INDEX = "SELECTED_PARTNER_INDEX";
inline constexpr Key CAR_1_BUY = "CAR_1_BUY";
inline constexpr Key CAR_2_BUY = "CAR_2_BUY";
inline constexpr Key CAR_COLOR = "CAR_COLOR";
inline constexpr Key CAR_1_ENGINE = "CAR_1_ENGINE";
inline constexpr Key CAR_1_ENGINE_MIN = "CAR_1_ENGINE_MIN";
inline constexpr Key CAR_1_ENGINE_MAX = "CAR_1_ENGINE_MAX";
inline constexpr Key CAR_1_ENGINE_SLOT = "CAR_1_ENGINE_SLOT";
inline constexpr Key CAR_1_SPEED = "CAR_1_SPEED";
inline constexpr Key CAR_1_SPEED_MIN = "CAR_1_SPEED_MIN";
inline constexpr Key CAR_1_SPEED_MAX = "CAR_1_SPEED_MAX";
inline constexpr Key CAR_1_SPEED_SLOT = "CAR_1_SPEED_SLOT";
inline constexpr Key CAR_1_BRAKE = "CAR_1_BRAKE";
inline constexpr Key CAR_1_BRAKE_MIN = "CAR_1_BRAKE_MIN";
inline constexpr Key CAR_1_BRAKE_MAX = "CAR_1_BRAKE_MAX";
inline constexpr Key CAR_1_BRAKE_SLOT = "CAR_1_BRAKE_SLOT";
inline constexpr Key CAR_1_FWD_BUY = "CAR_1_FWD_BUY";
inline constexpr Key CAR_2_FWD_BUY = "CAR_2_FWD_BUY";
inline constexpr Key CAR_1_ABS_BUY = "CAR_1_ABS_BUY";
inline constexpr Key CAR_2_ABS_BUY = "CAR_2_ABS_BUY";
inline constexpr Key CAR_1_NITRO_BUY = "CAR_1_NITRO_BUY";
inline constexpr Key CAR_2_NITRO_BUY = "CAR_2_NITRO_BUY";
inline constexpr Key CONTROL_NO = "CONTROL_NO";
// 1 keeps the level's touch panel on screen while the keyboard drives (by default it hides until
// the next touch).
inline constexpr Key TOUCH_PANEL_KEEP = "TOUCH_PANEL_KEEP";

// Audio settings.
inline constexpr Key SOUND = "SOUND";
inline constexpr Key CAR_SOUND = "CAR_SOUND";
inline constexpr Key MUSIC = "MUSIC";
inline constexpr Key SOUND_VOLUME = "SOUND_VOLUME";
inline constexpr Key MUSIC_VOLUME = "MUSIC_VOLUME";

// Picture settings: the player's quality choice (0 picks itself, 1 low, 2 medium, 3 high), and the level
// the automatic choice last settled on, where the next start begins.
inline constexpr Key RENDER_QUALITY = "RENDER_QUALITY";
inline constexpr Key RENDER_QUALITY_AUTO = "RENDER_QUALITY_AUTO";

// Desktop settings (a window's): fullscreen (1) or windowed (0); the windowed size in window pixels
// (0 until the first windowed run ends, then the size it ended with); vsync off (1) or following the
// display (0, the default); the frame counter shown (1) or not (0). A progress reset keeps them, as it
// keeps the sound, music and picture settings.
inline constexpr Key WINDOW_FULLSCREEN = "WINDOW_FULLSCREEN";
inline constexpr Key WINDOW_WIDTH = "WINDOW_WIDTH";
inline constexpr Key WINDOW_HEIGHT = "WINDOW_HEIGHT";
inline constexpr Key VSYNC_OFF = "VSYNC_OFF";
inline constexpr Key FRAME_COUNTER = "FRAME_COUNTER";
// Best runs, per level n from 1 to 10 (the key is the prefix followed by n, "BEST_TIME_3"; see
// game/level/Best_Time.hpp): "BEST_TIME_n" the fastest finish, in seconds of driving (a float; 0 or
// missing: never finished), "BEST_STARS_n" the most stars a finish earned (0 to 3). The ghost of the
// best run is a file beside the preference store, not a key (game/level/Ghost_File.hpp).
inline constexpr Key BEST_TIME_ = "BEST_TIME_";
inline constexpr Key BEST_STARS_ = "BEST_STARS_";
// 0: the ghost of the best run drives along in a level (the default), 1: it stays away.
inline constexpr Key GHOST = "GHOST";

// Scene routing and the rate prompt.
inline constexpr Key CHK_HOME = "CHK_HOME";
inline constexpr Key RATE_ALERT_OPEN = "RATE_ALERT_OPEN";
inline constexpr Key RATE_CLICK = "RATE_CLICK";
inline constexpr Key RateUS_Dialog_Open = "RateUS_Dialog_Open";

// Free-coin cooldown clock.
inline constexpr Key FREECOIN_ENABLE_TIME = "FREECOIN_ENABLE_TIME";
inline constexpr Key EXIT_TIME = "EXIT_TIME";
inline constexpr Key FOUCUS_SSS = "FOUCUS_SSS";

// Per-frame message board.
inline constexpr Key MODE_TYPE = "MODE_TYPE";
inline constexpr Key DRIFT_START = "DRIFT_START";
inline constexpr Key CAR_SPEED_CHK = "CAR_SPEED_CHK";
inline constexpr Key STEER_ANGLE = "STEER_ANGLE";
inline constexpr Key CAM_VIEW = "CAM_VIEW";
inline constexpr Key Car_FallDown = "Car_FallDown";
inline constexpr Key EnginSTART_STOP = "EnginSTART_STOP";

// The message-board keys stored on the coalesced schedule (see the top of this file). MODE_TYPE and
// EnginSTART_STOP change only on the player's choice, so they stay durable.
inline constexpr Key kCoalescedKeys[] = {DRIFT_START, CAR_SPEED_CHK, STEER_ANGLE, CAM_VIEW, Car_FallDown};

// Suffixes of per-car keys: "CAR_" + car number + suffix.
namespace suffix {
inline constexpr Key COLOR = "_COLOR";
inline constexpr Key WHEEL = "_WHEEL";
inline constexpr Key STICKER = "_STICKER";
inline constexpr Key AWD_BUY = "_AWD_BUY";
inline constexpr Key RWD_BUY = "_RWD_BUY";
inline constexpr Key FWD_BUY = "_FWD_BUY";
inline constexpr Key WHEEL_TYPE = "_WHEEL_TYPE";
inline constexpr Key ABS = "_ABS";
inline constexpr Key ABS_BUY = "_ABS_BUY";
inline constexpr Key TCS = "_TCS";
inline constexpr Key TCS_BUY = "_TCS_BUY";
inline constexpr Key ESP = "_ESP";
inline constexpr Key ESP_BUY = "_ESP_BUY";
inline constexpr Key NITRO_BUY = "_NITRO_BUY";
inline constexpr Key BUY = "_BUY";
// Followed by a slot number 1 to 6.
inline constexpr Key COLOR_TEXTURE_ = "_COLOR_TEXTURE_";
inline constexpr Key WHEEL_TEXTURE_ = "_WHEEL_TEXTURE_";
inline constexpr Key STICKER_TEXTURE_ = "_STICKER_TEXTURE_";
}  // namespace suffix

}  // namespace game::keys
