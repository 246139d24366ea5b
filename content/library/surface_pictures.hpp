#pragma once
// Pictures of the surfaces courses are made of, each tiling in both directions: asphalt with its
// lane markings, kerb stripes, grass, sand, water, wood planks, brushed metal, concrete, rock,
// and the goal and checkpoint markings.

#include <string_view>

#include "platform/engine/render/texture.hpp"

namespace content {

enum class Surface {
    Asphalt,
    Kerb,
    Grass,
    Sand,
    Water,
    Wood,
    Metal,
    Concrete,
    Rock,
    Goal,
    Checkpoint,
    Hazard,
    Bark,
    Leaves,
    Count
};

engine::TexturePtr make_surface_picture(Surface s);
// The name a picture and its material go by ("asphalt", "kerb", ...).
std::string_view surface_name(Surface s);

// The broad light and dark patches laid over the ground's pictures at a larger scale (grey,
// tiling, averaging one half), so far ground shows no repeat. Painted once and shared.
const engine::TexturePtr& surface_detail_picture();
// Metres across one tile of those patches on a surface, or 0 for a surface without them (kerbs,
// markings, and concrete and rock, which also stand up as walls and stands).
float surface_detail_scale(Surface s);

}  // namespace content
