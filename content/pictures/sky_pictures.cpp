// Sky gradients, sun, clouds and far hills.
#include "content/pictures/sky_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <future>

#include "content/pictures/painter.hpp"

namespace content {

namespace {

// Two sky panoramas, day and dusk, are computed pixel by pixel from the numbers in a SkyLook. The
// upper half layers a gradient, the sun and clouds; the lower half fades into the ground colour,
// and hills are blended over the horizon last. The painting is handed to the engine as a function,
// and skies keeps the resulting pair for the whole program.
constexpr int kW = 512, kH = 256;

// Filled by position in the make functions, so field order matters. sun_u and sun_v are fractions
// of the picture's width and height, sun_size is in pixels: the day sun sits near column 154, row
// 56.
struct SkyLook {
    engine::Color zenith, horizon, ground;
    engine::Color sun;
    float sun_u, sun_v, sun_size;
    engine::Color cloud, cloud_shadow;
    float cloud_cover;
    engine::Color hills_far, hills_near;
    unsigned seed;
};

engine::TexturePtr paint_now(const char* name, const SkyLook& s) {
    auto t = paint::canvas(name, kW, kH);
    const float horizon_y = kH * 0.5f;
    for (int y = 0; y < kH; ++y) {
        float fy = static_cast<float>(y);
        for (int x = 0; x < kW; ++x) {
            float fx = static_cast<float>(x);
            engine::Color c;
            if (fy < horizon_y) {
                // The exponent holds the zenith colour longer; halfway down to the horizon only
                // about 22% of the horizon colour is mixed in.
                float k = std::pow(fy / horizon_y, 2.2f);
                c = paint::mix(s.zenith, s.horizon, k);
                // Sun halo, wrapping across the seam.
                float du = std::abs(fx / kW - s.sun_u);
                // Takes the shorter way round: a column at 0.9 is 0.4 of the width from a sun at
                // 0.3, not 0.6.
                du = std::min(du, 1 - du) * kW;
                float dv = fy - s.sun_v * kH;
                float d = std::hypot(du, dv * 1.6f);
                float halo = std::exp(-d / (s.sun_size * 6));
                // Inside the disc the added 1 saturates to the pure sun colour; outside, the halo
                // contributes at most 0.65.
                c = paint::mix(c, s.sun, std::clamp(halo * 0.65f + (d < s.sun_size ? 1.0f : 0.0f), 0.0f, 1.0f));
                // Clouds: thin near the zenith, banks toward the horizon.
                float n = paint::fractal_noise(fx / 48, fy / 20, kW / 48, s.seed, 4);
                // Cloud strength peaks 62% of the way down to the horizon and reaches zero about
                // 0.45 of that height above the peak.
                float band = std::clamp(1 - std::abs(fy / horizon_y - 0.62f) * 2.2f, 0.0f, 1.0f);
                // A higher cloud_cover lowers the noise threshold: at 0.48 clouds begin above 0.52
                // and are densest from about 0.83.
                float cover = std::clamp((n - (1 - s.cloud_cover)) * 3.2f, 0.0f, 1.0f) * band;
                if (cover > 0) {
                    // A different seed and scale keep the light and shadow from simply following
                    // the cloud outlines.
                    float lit = paint::fractal_noise(fx / 30 + 3, fy / 12, kW / 30, s.seed + 7, 2);
                    c = paint::mix(c, paint::mix(s.cloud_shadow, s.cloud, lit), cover * 0.92f);
                }
            } else {
                float k = std::clamp((fy - horizon_y) / (kH - horizon_y), 0.0f, 1.0f);
                // The square root reaches the ground colour quickly: a quarter of the way down the
                // mix is already half.
                c = paint::mix(s.horizon, s.ground, std::sqrt(k));
            }
            t->set_pixel(x, y, c);
        }
    }
    // Two ranges of hills along the horizon, tiling around.
    for (int layer = 0; layer < 2; ++layer) {
        // The far range is taller and painted first, so the near one overlaps its foot.
        engine::Color col = layer == 0 ? s.hills_far : s.hills_near;
        float height = layer == 0 ? 16.0f : 9.0f;
        for (int x = 0; x < kW; ++x) {
            float h = paint::fractal_noise(static_cast<float>(x) / (layer == 0 ? 40.0f : 22.0f),
                                           static_cast<float>(layer) * 5, kW / (layer == 0 ? 40 : 22),
                                           s.seed + 31 + static_cast<unsigned>(layer), 3);
            float top = horizon_y - h * height - 1;
            for (int y = static_cast<int>(top); y < static_cast<int>(horizon_y) + 3; ++y) {
                // Softens the ridge: with top at 120.3, row 120 gets coverage 0.7 and the rows
                // below it full.
                float cover = std::clamp(static_cast<float>(y) + 1 - top, 0.0f, 1.0f);
                paint::blend(*t, x, y, col, cover);
            }
        }
    }
    return t;
}

// Painted when first needed, if pictures are painted on demand.
engine::TexturePtr paint_sky(const char* name, const SkyLook& look) {
    // Captured by value because the function may run after this call returns. Only the pointer of
    // name is copied, so its text must outlive the picture, as string literals do.
    return engine::Texture::painted(name, [name, look] { return paint_now(name, look); });
}

}  // namespace

engine::TexturePtr make_day_sky() {
    return paint_sky("sky_day", {{0.16f, 0.42f, 0.86f, 1},
                                 {0.72f, 0.86f, 0.98f, 1},
                                 {0.42f, 0.5f, 0.45f, 1},
                                 {1.0f, 0.98f, 0.88f, 1},
                                 0.3f,
                                 0.22f,
                                 7,
                                 {1, 1, 1, 1},
                                 {0.72f, 0.78f, 0.88f, 1},
                                 0.48f,
                                 {0.5f, 0.62f, 0.78f, 1},
                                 {0.32f, 0.45f, 0.4f, 1},
                                 11u});
}

engine::TexturePtr make_dusk_sky() {
    return paint_sky("sky_dusk", {{0.12f, 0.1f, 0.32f, 1},
                                  {1.0f, 0.56f, 0.3f, 1},
                                  {0.2f, 0.13f, 0.2f, 1},
                                  {1.0f, 0.86f, 0.55f, 1},
                                  0.72f,
                                  0.47f,
                                  9,
                                  {0.98f, 0.62f, 0.5f, 1},
                                  {0.45f, 0.25f, 0.42f, 1},
                                  0.36f,
                                  {0.36f, 0.22f, 0.38f, 1},
                                  {0.17f, 0.1f, 0.2f, 1},
                                  23u});
}

// Initialised once even with concurrent callers, and the returned reference stays valid
// afterwards. Dusk gets its own thread while this one makes day.
const Skies& skies() {
    static const Skies made = [] {
        auto dusk = std::async(std::launch::async, make_dusk_sky);
        Skies s;
        s.day = make_day_sky();
        s.dusk = dusk.get();
        return s;
    }();
    return made;
}

}  // namespace content
