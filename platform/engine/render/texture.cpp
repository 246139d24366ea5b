// Pictures in memory: solid fills and pixel access.
#include "platform/engine/render/texture.hpp"

#include <algorithm>

namespace engine {

std::shared_ptr<Texture> Texture::solid(std::string name, int width, int height, Color color) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    t->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::uint8_t px[4] = {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
    for (std::size_t i = 0; i < t->rgba.size(); i += 4)
        std::copy(px, px + 4, t->rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return t;
}

}  // namespace engine
