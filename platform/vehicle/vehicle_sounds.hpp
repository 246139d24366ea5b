#pragma once
// The clips a car plays; any may be empty.

#include "platform/engine/audio/audio_clip.hpp"

namespace vehicle {

struct VehicleSounds {
    engine::ClipPtr engine_on;   // loop under load
    engine::ClipPtr engine_off;  // loop off the throttle
    engine::ClipPtr idle;        // loop at idle
    engine::ClipPtr engine_start;
    engine::ClipPtr reversing;  // gearbox whine in reverse, loop
    engine::ClipPtr gear_shift;
    engine::ClipPtr turbo;  // whistle loop
    engine::ClipPtr blow_off;
    engine::ClipPtr nitro;  // loop
    engine::ClipPtr crash;
    engine::ClipPtr skid;  // loop, one per wheel
    // The revs each engine loop sounds at as made; the car plays them faster or slower from there,
    // so the note follows its revs.
    float engine_note_rpm = 2760;  // engine_on and engine_off
    float idle_note_rpm = 1020;    // idle, engine_start and reversing
};

}  // namespace vehicle
