#pragma once
// What a car wears and how the garage shows it, made from its file once and shared by the garage
// and the level: the six paint, rim and sticker materials that the dressing components put on
// its surfaces, the driven and undriven wheel-ring materials, its fixed materials (glass, tyres,
// trim, lights) and its meshes; and, apart, since only the garage shows them, the shop's
// thumbnails and the car's details picture.

#include <array>
#include <vector>

#include "content/cars/car_file.hpp"
#include "content/cars/car_model.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/texture.hpp"

namespace content {

struct CarArt {
    const CarFile* car = nullptr;
    CarMeshes meshes;
    std::vector<engine::MaterialPtr> paints, rims, stickers;  // six each, slot k at k - 1
    // The same six paints on the showroom's stand: polished, mirroring the room's floor, ceiling
    // and light panels toward the body's edges.
    std::vector<engine::MaterialPtr> showroom_paints;
    std::vector<engine::MaterialPtr> drive;                   // 0 driven, 1 undriven
    engine::MaterialPtr glass, tyre, trim, grille, headlight, taillight, wing, cloth, skin;
};

struct CarShopPictures {
    // Shop thumbnails, slot k at k - 1, and the details picture.
    std::vector<engine::TexturePtr> paint_thumbs, rim_thumbs, sticker_thumbs;
    engine::TexturePtr details;
};

// Made on first use, from any thread; car 1 or 2.
const CarArt& car_art(int number);
const CarShopPictures& car_shop_pictures(int number);
// A side picture of the car in one paint, `width` pixels wide (half as high).
engine::TexturePtr make_car_picture(const CarFile& car, engine::Color paint, int width,
                                    const engine::TexturePtr& sticker = nullptr);

}  // namespace content
