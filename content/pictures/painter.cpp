// Anti-aliased shape filling on generated pictures.
#include "content/pictures/painter.hpp"

#include <algorithm>
#include <cmath>

namespace content::paint {

// Paints soft-edged shapes, gradients and glows into textures held in memory, and computes
// repeatable noise. Shapes with a hard outline supply a signed distance, which fill_shape samples
// at each pixel centre and turns into coverage; blend then composites that coverage over what is
// already there. Calls therefore layer in order, later shapes over earlier ones, while
// vertical_gradient overwrites every pixel and belongs before the shapes. A new canvas is fully
// transparent, so the first shape on it keeps its own colour. The noise functions touch no
// texture, and equal arguments give equal results.
std::shared_ptr<engine::Texture> canvas(const char* name, int width, int height) {
    return engine::Texture::solid(name, width, height, {0, 0, 0, 0});
}

void vertical_gradient(engine::Texture& t, engine::Color top, engine::Color bottom) {
    for (int y = 0; y < t.height; ++y) {
        // The first row gets exactly `top` and the last exactly `bottom`; a picture one row high
        // would divide by zero, so it takes `top`.
        float k = t.height > 1 ? static_cast<float>(y) / static_cast<float>(t.height - 1) : 0;
        engine::Color c{engine::lerp(top.r, bottom.r, k), engine::lerp(top.g, bottom.g, k),
                        engine::lerp(top.b, bottom.b, k), engine::lerp(top.a, bottom.a, k)};
        for (int x = 0; x < t.width; ++x) t.set_pixel(x, y, c);
    }
}

void blend(engine::Texture& t, int x, int y, engine::Color c, float coverage) {
    // Pixels off the picture are dropped here, so shapes may hang over its edges.
    if (x < 0 || y < 0 || x >= t.width || y >= t.height || coverage <= 0) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    engine::Color d = t.pixel(x, y);
    // Source-over with colours not premultiplied by alpha. Half-opaque paint over a half-opaque
    // pixel gives 0.5 + 0.5 * 0.5 = 0.75, and the new colour then weighs 0.5 / 0.75, two thirds.
    float out_a = a + d.a * (1 - a);
    auto mixc = [&](float s, float dd) { return out_a > 0 ? (s * a + dd * d.a * (1 - a)) / out_a : 0.0f; };
    t.set_pixel(x, y, {mixc(c.r, d.r), mixc(c.g, d.g), mixc(c.b, d.b), out_a});
}

void fill_shape(engine::Texture& t, float x0, float y0, float x1, float y1,
                const std::function<float(float, float)>& distance, engine::Color c) {
    // The box grows by a pixel each way because the soft edge reaches half a pixel outside the
    // shape, then is cut to the picture.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1),
        ix1 = std::min(t.width, static_cast<int>(std::ceil(x1)) + 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1),
        iy1 = std::min(t.height, static_cast<int>(std::ceil(y1)) + 1);
    for (int py = iy0; py < iy1; ++py)
        for (int px = ix0; px < ix1; ++px) {
            float d = distance(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
            // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside. A box
            // starting at x = 10 stays crisp: the centre 10.5 lies at -0.5 and is full, 9.5 lies
            // at 0.5 and is empty.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) blend(t, px, py, c, cover);
        }
}

void rounded_box(engine::Texture& t, float x, float y, float w, float h, float radius, engine::Color c) {
    // A radius above half the shorter side would turn the inner rectangle inside out; at exactly
    // half, the ends become semicircles.
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    const float cx = x + w / 2, cy = y + h / 2;
    fill_shape(
        t, x, y, x + w, y + h,
        [=](float fx, float fy) {
            // Symmetry folds the point into one quadrant, measured from the corner of the
            // rectangle left after taking the radius off each side. At the centre of a 20 by 10
            // box with radius 3, q is (-7, -2), so the distance is -2 - 3 = -5, the way to the
            // nearest edge.
            float qx = std::abs(fx - cx) - (w / 2 - radius), qy = std::abs(fy - cy) - (h / 2 - radius);
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        c);
}

void disc(engine::Texture& t, float cx, float cy, float r, engine::Color c) {
    fill_shape(
        t, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, c);
}

void ring(engine::Texture& t, float cx, float cy, float ro, float ri, engine::Color c) {
    // The band is a circle of radius `mid` thickened by `half` both ways: radii 10 and 6 give 8
    // and 2.
    float mid = (ro + ri) / 2, half = (ro - ri) / 2;
    fill_shape(
        t, cx - ro, cy - ro, cx + ro, cy + ro,
        [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - mid) - half; }, c);
}

void capsule(engine::Texture& t, float x0, float y0, float x1, float y1, float r, engine::Color c) {
    // The floor on len2 avoids dividing by zero when both ends coincide; the capsule then becomes
    // a disc.
    float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
    fill_shape(
        t, std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
        [=](float x, float y) {
            float k = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
            return std::hypot(x - (x0 + dx * k), y - (y0 + dy * k)) - r;
        },
        c);
}

namespace {

float segment_distance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 ab = b - a, ap = p - a;
    float k = std::clamp((ap.x * ab.x + ap.y * ab.y) / std::max(ab.x * ab.x + ab.y * ab.y, 1e-9f), 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + ab.x * k), p.y - (a.y + ab.y * k));
}

float polygon_distance(const std::vector<engine::Vec2>& v, engine::Vec2 p) {
    float d = 1e30f;
    bool inside = false;
    // j starts at the last corner, so the first edge tested is the one that closes the outline.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segment_distance(p, v[j], v[i]));
        // Each edge crossed to the right of p flips `inside`. The strict comparison on both ends
        // counts a shared corner once and skips level edges, which would divide by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

}  // namespace

void polygon(engine::Texture& t, const std::vector<engine::Vec2>& v, engine::Color c) {
    if (v.size() < 3) return;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto p : v) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    fill_shape(
        t, x0, y0, x1, y1,
        [&v](float x, float y) {
            return polygon_distance(v, {x, y});
        },
        c);
}

void star(engine::Texture& t, float cx, float cy, float ro, float ri, int points, engine::Color c) {
    std::vector<engine::Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius, starting at -90 degrees, which is up
        // because y grows downwards. Five points give ten corners 36 degrees apart.
        float a = -engine::kPi / 2 + engine::kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 ? ri : ro;
        v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    polygon(t, v, c);
}

void glow(engine::Texture& t, float cx, float cy, float r, engine::Color c) {
    int x0 = std::max(0, static_cast<int>(cx - r)), x1 = std::min(t.width, static_cast<int>(cx + r) + 1);
    int y0 = std::max(0, static_cast<int>(cy - r)), y1 = std::min(t.height, static_cast<int>(cy + r) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / r;
            // The squared fall-off leaves a quarter of the strength at half the radius and meets
            // zero without a visible rim.
            if (d < 1) blend(t, x, y, c, (1 - d) * (1 - d));
        }
}

engine::Color mix(engine::Color a, engine::Color b, float k) {
    return {engine::lerp(a.r, b.r, k), engine::lerp(a.g, b.g, k), engine::lerp(a.b, b.b, k), engine::lerp(a.a, b.a, k)};
}

engine::Color shade(engine::Color c, float k) {
    // From 1 upwards the colour moves towards white by k - 1, so 1.28 goes 28% of the way and 2 is
    // white; below 1 the channels are scaled. Alpha is kept either way.
    if (k >= 1) return mix(c, {1, 1, 1, c.a}, std::min(k - 1, 1.0f));
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void glossy_box(engine::Texture& t, float x, float y, float w, float h, float radius, engine::Color base) {
    // Drop shadow, dark rim, body with a vertical light fall-off, then a soft highlight band.
    rounded_box(t, x + 1, y + 4, w - 2, h - 3, radius, {0, 0, 0, 0.35f});
    rounded_box(t, x, y, w, h - 4, radius, shade(base, 0.62f));
    const int bands = 8;
    for (int i = 0; i < bands; ++i) {
        float k = static_cast<float>(i) / bands;
        float inset = 3;
        // The bands share one bottom edge and each starts lower than the last, so each covers all
        // but a thin strip of the one before. Their shade runs from 1.28 at the top to 0.93 at the
        // last.
        float top = y + inset + (h - 4 - 2 * inset) * k;
        rounded_box(t, x + inset, top, w - 2 * inset, (h - 4 - 2 * inset) * (1 - k), std::max(radius - inset, 1.0f),
                    shade(base, 1.0f + 0.28f * (1 - k) - 0.12f * k));
    }
    rounded_box(t, x + radius * 0.6f, y + 5, w - radius * 1.2f, (h - 4) * 0.32f, radius * 0.6f, {1, 1, 1, 0.28f});
}

namespace {
float hash(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps by definition, so the value is repeatable; the low 24 bits are
    // scaled to 0 to 1.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / 16777215.0f;
}
}  // namespace

namespace {

// Value noise tiling every `period` cells along x, and along y too when `period_y` is above 0.
float noise_wrapped(float x, float y, int period, int period_y, unsigned seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // The second remainder brings negative cells into range: -1 with period 8 becomes 7. A period
    // of 0 leaves the axis unwrapped.
    auto wrap = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
    // This easing has zero slope at both ends of a cell, so neighbouring cells join without
    // creases.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    const int y0 = wrap(iy, period_y), y1 = wrap(iy + 1, period_y);
    float a = hash(x0, y0, seed), b = hash(x1, y0, seed);
    float c = hash(x0, y1, seed), d = hash(x1, y1, seed);
    return engine::lerp(engine::lerp(a, b, sx), engine::lerp(c, d, sx), sy);
}

float fractal(float x, float y, int period, bool both, unsigned seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += noise_wrapped(x, y, period, both ? period : 0, seed + static_cast<unsigned>(o)) * amp;
        norm += amp;
        // The period doubles with the frequency, so each octave still repeats over the same span
        // of the original coordinates.
        x *= 2, y *= 2, period *= 2, amp *= 0.5f;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the result in 0 to 1;
    // `octaves` must be at least 1.
    return sum / norm;
}

}  // namespace

float noise(float x, float y, int period, unsigned seed) {
    return noise_wrapped(x, y, period, 0, seed);
}

float fractal_noise(float x, float y, int period, unsigned seed, int octaves) {
    return fractal(x, y, period, false, seed, octaves);
}

float tiling_fractal_noise(float x, float y, int period, unsigned seed, int octaves) {
    return fractal(x, y, period, true, seed, octaves);
}

}  // namespace content::paint
