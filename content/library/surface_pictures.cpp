// Painting the tiling surface pictures from noise and stripes.
#include "content/library/surface_pictures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/pictures/painter.hpp"

namespace content {

namespace {

using engine::Color;

// Paints every surface picture one pixel at a time, from the pixel's place in the tile and a noise
// value that wraps round at the tile's edges. The switch over surfaces pairs each one with a noise
// period, a seed and a colour function, and the shared loop turns these into a texture. That work
// sits in a callback handed to the engine under the surface's name. The grey ground patches take a
// separate path with two passes, since their contrast depends on the whole picture's mean.
constexpr int kSize = 128;

// Fills every pixel from a function of its position in [0, 1) and a tiling noise value.
template <class F>
engine::TexturePtr paint_tile(Surface s, int period, unsigned seed, F colour_at) {
    // The view's data is passed without its length. That works because surface_name returns views
    // of whole string literals, which end in a null; a view cut out of a longer string would not.
    auto t = paint::canvas(surface_name(s).data(), kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres: x = 0 gives u = 0.5 / 128 = 0.0039 and x = 127 gives
            // 0.9961, so u and v stay strictly between 0 and 1.
            const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            // The noise coordinates cover exactly one period over the tile, which is what lets
            // opposite edges meet. A larger period puts more, smaller blotches in the same
            // picture.
            const float n = paint::tiling_fractal_noise(u * static_cast<float>(period), v * static_cast<float>(period),
                                                        period, seed, 3);
            t->set_pixel(x, y, colour_at(u, v, n));
        }
    return t;
}

// Both ends count as inside, and there is no soft edge.
float band(float value, float from, float to) {
    return value >= from && value <= to ? 1.0f : 0.0f;
}

// At 128 pixels the centre line (0.49 to 0.51) covers the two columns x = 63 and 64, and an edge
// line such as 0.05 to 0.075 covers four, x = 6 to 9. The dash fills the first half of v, so its
// length on the road follows the mesh's v scale.
Color asphalt_at(float u, float v, float n) {
    Color c = paint::shade({0.27f, 0.28f, 0.3f, 1}, 0.8f + 0.4f * n);
    // Solid edge lines and a dashed centre line; the road mesh spans u from 0 to 1 across.
    const float line =
        std::max({band(u, 0.05f, 0.075f), band(u, 0.925f, 0.95f), band(u, 0.49f, 0.51f) * band(v, 0.0f, 0.5f)});
    return paint::mix(c, {0.93f, 0.93f, 0.88f, 1}, line * (0.85f + 0.15f * n));
}

Color kerb_at(float, float v, float n) {
    const bool red = v < 0.5f;
    Color base = red ? Color{0.78f, 0.1f, 0.08f, 1} : Color{0.94f, 0.94f, 0.94f, 1};
    return paint::shade(base, 0.9f + 0.15f * n);
}

Color wood_at(float u, float v, float n) {
    // Planks run across the picture; gaps between them every quarter.
    const float plank = std::fmod(v * 4, 1.0f);
    // The noise shifts the phase of the sine, so the grain lines waver instead of running
    // straight.
    const float grain = 0.5f + 0.5f * std::sin((u * 40 + n * 6) * 1.3f);
    Color c = paint::mix({0.45f, 0.29f, 0.15f, 1}, {0.62f, 0.43f, 0.24f, 1}, grain * 0.6f + n * 0.4f);
    // A plank is 32 rows high and its first two rows have fractions 0.016 and 0.047, so the dark
    // gap is two pixels wide.
    return plank < 0.05f ? paint::shade(c, 0.45f) : c;
}

// v is ignored, so the streaks run along v and only the noise bends them and varies their
// brightness.
Color metal_at(float u, float, float n) {
    const float brushed = 0.5f + 0.5f * std::sin(u * 300.0f + n * 4);
    return paint::shade({0.6f, 0.63f, 0.66f, 1}, 0.85f + 0.12f * brushed + 0.1f * n);
}

// Doubling u steps the fraction by 1/64 a pixel: 0.008, then 0.023. Only the first column of each
// half is below 0.02, so a joint is one pixel wide; the same holds for v.
Color concrete_at(float u, float v, float n) {
    Color c = paint::shade({0.66f, 0.65f, 0.62f, 1}, 0.82f + 0.3f * n);
    // Slab joints.
    return (std::fmod(u * 2, 1.0f) < 0.02f || std::fmod(v * 2, 1.0f) < 0.02f) ? paint::shade(c, 0.7f) : c;
}

// The casts give cells 0 to 7 and an even sum is dark: u = 0.3, v = 0.1 gives 2 + 0, dark. Eight
// cells a side is an even count, so the chequers carry on across a tile's edge.
Color goal_at(float u, float v, float) {
    // A chequered bay.
    const bool dark = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 == 0;
    return dark ? Color{0.08f, 0.08f, 0.1f, 1} : Color{0.96f, 0.96f, 0.96f, 1};
}

Color checkpoint_at(float u, float, float n) {
    const bool stripe = std::fmod(u * 6, 1.0f) < 0.5f;
    return paint::shade(stripe ? Color{0.1f, 0.55f, 0.95f, 1} : Color{0.95f, 0.95f, 0.95f, 1}, 0.9f + 0.1f * n);
}

// Stripes follow lines of equal u + v, hence the slant. Crossing a whole tile adds exactly 4, a
// whole number, so they join at the edges.
Color hazard_at(float u, float v, float) {
    const bool stripe = std::fmod((u + v) * 4, 1.0f) < 0.5f;
    return stripe ? Color{0.95f, 0.75f, 0.05f, 1} : Color{0.1f, 0.1f, 0.1f, 1};
}

}  // namespace

const engine::TexturePtr& surface_detail_picture() {
    static const engine::TexturePtr picture = engine::Texture::painted("ground_patches", []() -> engine::TexturePtr {
        // Three octaves of coarse noise, stretched to fill [0, 1] about its mean so the patches
        // darken and lighten the ground by the same amount and leave its average colour alone.
        constexpr int kPatches = 128, kPeriod = 4;
        // Holds the first pass row by row, because no pixel can be written until the mean and the
        // widest deviation are known.
        std::vector<float> value(static_cast<std::size_t>(kPatches * kPatches));
        double sum = 0;
        for (int y = 0; y < kPatches; ++y)
            for (int x = 0; x < kPatches; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / kPatches * kPeriod;
                const float v = (static_cast<float>(y) + 0.5f) / kPatches * kPeriod;
                const float n = paint::tiling_fractal_noise(u, v, kPeriod, 31, 3);
                value[static_cast<std::size_t>(y * kPatches + x)] = n;
                sum += n;
            }
        const auto mean = static_cast<float>(sum / static_cast<double>(value.size()));
        // Starts just above zero so that perfectly flat noise does not divide by zero below; it
        // would come out as an even 0.5.
        float reach = 1e-4f;
        for (float n : value) reach = std::max(reach, std::abs(n - mean));
        auto t = paint::canvas("ground_patches", kPatches, kPatches);
        for (int y = 0; y < kPatches; ++y)
            for (int x = 0; x < kPatches; ++x) {
                // The mean maps to 0.5 and the value farthest from it to 0 or 1. With mean 0.48
                // and reach 0.3, a value of 0.63 becomes 0.5 + 0.5 * 0.15 / 0.3 = 0.75.
                const float k = std::clamp(
                    0.5f + 0.5f * (value[static_cast<std::size_t>(y * kPatches + x)] - mean) / reach, 0.0f, 1.0f);
                t->set_pixel(x, y, {k, k, k, 1});
            }
        return t;
    });
    return picture;
}

float surface_detail_scale(Surface s) {
    switch (s) {
        case Surface::Asphalt:
            return 37.0f;
        case Surface::Grass:
        case Surface::Sand:
            return 53.0f;
        default:
            return 0.0f;
    }
}

std::string_view surface_name(Surface s) {
    // The names must stand in the enum's order, as the value is used as the index. A missing name
    // would still compile and leave an empty view at the end. Count itself is past the last entry
    // and must not be passed.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(Surface::Count)> kNames = {
        "asphalt",  "kerb", "grass", "sand",       "water",  "wood", "metal",
        "concrete", "rock", "goal",  "checkpoint", "hazard", "bark", "leaves"};
    return kNames[static_cast<std::size_t>(s)];
}

engine::TexturePtr make_surface_picture(Surface s) {
    return engine::Texture::painted(std::string(surface_name(s)), [s]() -> engine::TexturePtr {
        switch (s) {
            case Surface::Asphalt:
                return paint_tile(s, 16, 11, asphalt_at);
            case Surface::Kerb:
                return paint_tile(s, 8, 12, kerb_at);
            case Surface::Grass:
                return paint_tile(s, 16, 13, [](float, float, float n) {
                    return paint::mix({0.2f, 0.42f, 0.14f, 1}, {0.42f, 0.62f, 0.22f, 1}, n);
                });
            case Surface::Sand:
                return paint_tile(s, 16, 14, [](float, float, float n) {
                    return paint::mix({0.76f, 0.64f, 0.42f, 1}, {0.9f, 0.8f, 0.58f, 1}, n);
                });
            case Surface::Water:
                return paint_tile(s, 8, 15, [](float u, float v, float n) {
                    const float ripple = 0.5f + 0.5f * std::sin((u + v * 0.5f) * 25 + n * 8);
                    return paint::mix({0.05f, 0.25f, 0.42f, 1}, {0.25f, 0.55f, 0.7f, 1}, ripple * 0.5f + n * 0.3f);
                });
            case Surface::Wood:
                return paint_tile(s, 8, 16, wood_at);
            case Surface::Metal:
                return paint_tile(s, 8, 17, metal_at);
            case Surface::Concrete:
                return paint_tile(s, 16, 18, concrete_at);
            case Surface::Rock:
                // Squaring the noise keeps most of the rock dark with a few bright spots: 0.5
                // gives a factor of 0.8, while 1 gives 1.4.
                return paint_tile(s, 8, 19, [](float, float, float n) {
                    return paint::shade({0.45f, 0.42f, 0.4f, 1}, 0.6f + 0.8f * n * n);
                });
            case Surface::Goal:
                return paint_tile(s, 4, 20, goal_at);
            case Surface::Checkpoint:
                return paint_tile(s, 4, 21, checkpoint_at);
            case Surface::Hazard:
                return paint_tile(s, 4, 22, hazard_at);
            case Surface::Bark:
                // The sine is weighted by the noise, so the ridges fade out where the noise is
                // low.
                return paint_tile(s, 8, 23, [](float u, float, float n) {
                    return paint::shade({0.36f, 0.25f, 0.16f, 1},
                                        0.7f + 0.3f * std::sin(u * 60 + n * 5) * n + 0.3f * n);
                });
            case Surface::Leaves:
                return paint_tile(s, 8, 24, [](float, float, float n) {
                    return paint::mix({0.1f, 0.3f, 0.1f, 1}, {0.25f, 0.5f, 0.18f, 1}, n);
                });
            // Count is a size, not a surface, and ends in the null below. With no default case, a
            // compiler that warns about unhandled enum values can point out a newly added surface.
            case Surface::Count:
                break;
        }
        return nullptr;
    });
}

}  // namespace content
