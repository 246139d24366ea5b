#pragma once
// The car's own sounds: engine loops at idle and under load, tyre skid, crash, nitro, turbo
// blow-off and the gear change.

#include "platform/engine/audio/audio_clip.hpp"

namespace content::car_sounds {

// The revs each engine loop is made at (four cylinders: two firings a turn); the car plays them
// faster or slower from there.
inline constexpr float kIdleNoteRpm = 34 * 30;
inline constexpr float kDriveNoteRpm = 92 * 30;

// Seamless loops; the car raises their pitch with its revs.
engine::ClipPtr engine_idle();
engine::ClipPtr engine_drive();
engine::ClipPtr skid();
engine::ClipPtr nitro();
// One-shots.
engine::ClipPtr crash();
engine::ClipPtr turbo();
engine::ClipPtr gear_shift();

}  // namespace content::car_sounds
