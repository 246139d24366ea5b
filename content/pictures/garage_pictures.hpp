#pragma once
// The garage's own pictures: the three control-mode pictures, the slot's selection ring, the open
// tab's glow, the price tag, the owned tick, a step of an upgrade bar and the showroom floor.

#include <array>

#include "platform/engine/render/texture.hpp"

namespace content {

struct GaragePictures {
    // Arrow buttons, tilting the phone, the on-screen wheel: control modes 1, 2, 3.
    std::array<engine::TexturePtr, 3> control;
    engine::TexturePtr slot_card, slot_ring, tab_glow, price_tag, tick, step, arrow_left, arrow_right, floor;
};

// Pure computation; made once and shared.
const GaragePictures& garage_pictures();

}  // namespace content
