// Picture uploads and their lifetimes.
#include "platform/drivers/gl/gl_texture_cache.hpp"

#include <epoxy/gl.h>

namespace drivers::gl {

unsigned upload_rgba(int width, int height, const std::uint8_t* rgba, Wrap wrap, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint s = wrap == Wrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GLint t = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, s);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::white() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = upload_rgba(1, 1, px, Wrap::Clamp, false);
    }
    return white_;
}

unsigned GlTextureCache::get(const engine::TexturePtr& picture, Wrap wrap, bool* opaque) {
    if (!picture || picture->width <= 0 || picture->height <= 0 || picture->rgba.empty()) {
        if (opaque) *opaque = true;
        return white();
    }
    auto key = std::make_pair(picture->id.value(), wrap);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        bool solid = true;
        for (std::size_t i = 3; i < picture->rgba.size() && solid; i += 4) solid = picture->rgba[i] == 255;
        Entry e{picture, upload_rgba(picture->width, picture->height, picture->rgba.data(), wrap, true), solid};
        it = entries_.emplace(key, e).first;
    }
    if (opaque) *opaque = it->second.opaque;
    return it->second.id;
}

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
