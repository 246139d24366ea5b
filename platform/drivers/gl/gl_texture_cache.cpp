// Picture uploads and their lifetimes.
#include "platform/drivers/gl/gl_texture_cache.hpp"

#include <algorithm>
#include <vector>

#include "platform/drivers/gl/gl_api.hpp"

namespace drivers::gl {

namespace {

// The next smaller picture level: each texel the mean of the (up to) four under it.
std::vector<std::uint8_t> half_size(const std::uint8_t* rgba, int w, int h, int& nw, int& nh) {
    // Sides halve rounding down but stop at 1, so 5x1 becomes 2x1 and then 1x1. The last column or
    // row of an odd side is left out of the mean.
    nw = std::max(1, w / 2);
    nh = std::max(1, h / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            // The clamp matters when a side is 1: both indices then name the same texel, which
            // counts twice.
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<unsigned>(rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                                                       static_cast<std::size_t>(px)) *
                                                          4 +
                                                      static_cast<std::size_t>(c)]);
                };
                // Adding 2 before dividing rounds to nearest: a sum of 2 gives 1, where plain
                // division would give 0.
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(x)) * 4 +
                    static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
            }
        }
    return out;
}

}  // namespace

// The caller owns the returned name and must delete it. The texture stays bound to the active
// unit, replacing what was bound there.
unsigned upload_rgba(int width, int height, const std::uint8_t* rgba, Wrap wrap, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // RepeatAcross repeats sideways only, so the top and bottom rows never blend into each other.
    GLint s = wrap == Wrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GLint t = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, s);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps && rgba) {
        // The smaller levels are made here rather than by the driver: a software renderer would build a
        // drawing program for that at start-up, which costs more than the arithmetic.
        std::vector<std::uint8_t> level(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
        int w = width, h = height, n = 0;
        // Each level is made from the one before until both sides are 1: 8x2 gives 4x1, 2x1 and
        // 1x1, so n ends at 3.
        while (w > 1 || h > 1) {
            int nw = 0, nh = 0;
            level = half_size(level.data(), w, h, nw, nh);
            w = nw;
            h = nh;
            glTexImage2D(GL_TEXTURE_2D, ++n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // The default filter expects smaller levels; without this line a texture that has only
        // level 0 would be incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}

// Deleting textures needs the OpenGL context still current, so the cache must go before it.
GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

// Kept outside the entries, so sweep never frees it.
unsigned GlTextureCache::white() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = upload_rgba(1, 1, px, Wrap::Clamp, false);
    }
    return white_;
}

// Wrapping is part of a texture's state, so a picture used with two wraps is uploaded twice. A hit
// does not compare texels: changes made under the same number are not picked up.
unsigned GlTextureCache::get(const engine::TexturePtr& picture, Wrap wrap, bool* opaque) {
    auto it = picture ? entries_.find(std::make_pair(picture->id.value(), wrap)) : entries_.end();
    if (it == entries_.end()) {
        // A picture left for later is painted here, when first drawn.
        const engine::Texture* t = picture ? &picture->ready() : nullptr;
        // Nothing is stored for an empty picture, so a later call looks at it again.
        if (!t || t->width <= 0 || t->height <= 0 || t->rgba.empty()) {
            if (opaque) *opaque = true;
            return white();
        }
        bool solid = true;
        // Reads every fourth byte, the alpha, and stops at the first below 255.
        for (std::size_t i = 3; i < t->rgba.size() && solid; i += 4) solid = t->rgba[i] == 255;
        Entry e{picture, upload_rgba(t->width, t->height, t->rgba.data(), wrap, true), solid};
        it = entries_.emplace(std::make_pair(picture->id.value(), wrap), e).first;
    }
    if (opaque) *opaque = it->second.opaque;
    return it->second.id;
}

// Entries hold their pictures weakly, so the cache never keeps one alive; its texture lasts until
// this runs.
void GlTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace drivers::gl
