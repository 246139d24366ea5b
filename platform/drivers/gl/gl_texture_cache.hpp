#pragma once
// The game's pictures on the graphics card, uploaded on first use and released once the
// picture itself is gone.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/engine/render/texture.hpp"

namespace drivers::gl {

enum class Wrap { Clamp, Repeat, RepeatAcross };

class GlTextureCache {
public:
    ~GlTextureCache();
    // The texture name for a picture; a 1x1 white one for null. `opaque`, when given, says whether every
    // texel is fully opaque (the interface then paints it without blending).
    unsigned get(const engine::TexturePtr& picture, Wrap wrap, bool* opaque = nullptr);
    unsigned white();
    // Frees textures whose pictures no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const engine::Texture> picture;
        unsigned id = 0;
        bool opaque = false;
    };
    // By picture number and wrap; the weak pointer tells when the picture is gone.
    std::map<std::pair<std::uint64_t, Wrap>, Entry> entries_;
    unsigned white_ = 0;
};

// Uploads RGBA rows (top row first) to a new texture, with its smaller levels when asked. Null rows
// leave the texels to be written later.
unsigned upload_rgba(int width, int height, const std::uint8_t* rgba, Wrap wrap, bool mipmaps);

}  // namespace drivers::gl
