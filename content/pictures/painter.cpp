#include "content/pictures/painter.hpp"

#include <algorithm>
#include <cmath>

namespace content::paint {

std::shared_ptr<engine::Texture> canvas(const char* name, int width, int height) {
    return engine::Texture::solid(name, width, height, {0, 0, 0, 0});
}

void vertical_gradient(engine::Texture& t, engine::Color top, engine::Color bottom) {
    for (int y = 0; y < t.height; ++y) {
        float k = t.height > 1 ? static_cast<float>(y) / static_cast<float>(t.height - 1) : 0;
        engine::Color c{engine::lerp(top.r, bottom.r, k), engine::lerp(top.g, bottom.g, k),
                        engine::lerp(top.b, bottom.b, k), engine::lerp(top.a, bottom.a, k)};
        for (int x = 0; x < t.width; ++x) t.set_pixel(x, y, c);
    }
}

void blend(engine::Texture& t, int x, int y, engine::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= t.width || y >= t.height || coverage <= 0) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    engine::Color d = t.pixel(x, y);
    float out_a = a + d.a * (1 - a);
    auto mix = [&](float s, float dd) { return out_a > 0 ? (s * a + dd * d.a * (1 - a)) / out_a : 0.0f; };
    t.set_pixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out_a});
}

void rounded_box(engine::Texture& t, float x, float y, float w, float h, float radius, engine::Color c) {
    int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x + w));
    int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y + h));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            float fx = static_cast<float>(px) + 0.5f, fy = static_cast<float>(py) + 0.5f;
            float qx = std::max(std::abs(fx - (x + w / 2)) - (w / 2 - radius), 0.0f);
            float qy = std::max(std::abs(fy - (y + h / 2)) - (h / 2 - radius), 0.0f);
            float dist = std::sqrt(qx * qx + qy * qy) - radius;
            blend(t, px, py, c, std::clamp(0.5f - dist, 0.0f, 1.0f));
        }
}

void disc(engine::Texture& t, float cx, float cy, float r, engine::Color c) {
    rounded_box(t, cx - r, cy - r, 2 * r, 2 * r, r, c);
}

}  // namespace content::paint
