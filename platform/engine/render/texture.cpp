// Pictures in memory: solid fills and pixel access.
#include "platform/engine/render/texture.hpp"

#include <algorithm>

namespace engine {

namespace {

// Fills pictures with one colour, or puts painting off until the pixels are needed. While this
// flag is set, painted() returns an empty shell that holds its painter; ready() runs the painter
// and copies size and pixels into the shell. The flag is read once per painted() call, so changing
// it leaves existing pictures as they are.
std::atomic<bool> on_demand{false};

}  // namespace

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

void Texture::set_painted_on_demand(bool yes) {
    on_demand.store(yes, std::memory_order_relaxed);
}

bool Texture::painted_on_demand() {
    return on_demand.load(std::memory_order_relaxed);
}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    // Paints a waiting source first, so the copy takes real pixels and needs no painter.
    const Texture& from = other.ready();
    name = from.name;
    width = from.width;
    height = from.height;
    rgba = from.rgba;
    id = from.id;
    later_ = nullptr;
    return *this;
}

std::shared_ptr<const Texture> Texture::painted(std::string name, Painter paint) {
    if (!painted_on_demand()) return paint();
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->later_ = std::make_shared<Later>();
    t->later_->paint = std::move(paint);
    return t;
}

const Texture& Texture::ready() const {
    if (!later_) return *this;
    // If the painter throws, call_once stays unset and the next ready() tries again.
    std::call_once(later_->once, [this] {
        // Only pictures made by painted() get here, and those were made writable.
        auto& self = const_cast<Texture&>(*this);
        // A null result leaves the size and pixels alone but still counts as painted.
        if (const std::shared_ptr<const Texture> made = later_->paint()) {
            self.width = made->width;
            self.height = made->height;
            self.rgba = made->rgba;
        }
        later_->paint = nullptr;
        // Set after the pixels are in place, so a thread that sees true may read them.
        later_->done.store(true);
    });
    return *this;
}

bool Texture::is_painted() const {
    return !later_ || later_->done.load();
}

}  // namespace engine
