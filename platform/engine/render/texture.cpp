// Pictures in memory: solid fills and pixel access.
#include "platform/engine/render/texture.hpp"

#include <algorithm>

namespace engine {

namespace {
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

std::shared_ptr<Texture> Texture::solid(std::string name, int width, int height, Color color) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    t->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t->set_pixel(x, y, color);
    return t;
}

Color Texture::pixel(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

void Texture::set_pixel(int x, int y, Color c) {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    rgba[i] = to_byte(c.r);
    rgba[i + 1] = to_byte(c.g);
    rgba[i + 2] = to_byte(c.b);
    rgba[i + 3] = to_byte(c.a);
}

}  // namespace engine
