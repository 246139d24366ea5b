#pragma once
// The game's sounds, generated once and shared by every scene.

#include <vector>

#include "platform/engine/audio/audio_clip.hpp"

namespace content {

struct SoundBank {
    engine::ClipPtr click, alert, purchase, level_complete, game_over, clock, horn, pickup;
    engine::ClipPtr menu_music;
    std::vector<engine::ClipPtr> level_music;
    // The car: engine loops at idle and under load, tyres, impacts, nitro, turbo, gears.
    engine::ClipPtr engine_idle, engine_drive, skid, crash, nitro, turbo, gear_shift;

    // Built on first use; safe to call from the background loader.
    static const SoundBank& get();
};

}  // namespace content
