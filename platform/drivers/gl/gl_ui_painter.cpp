// Interface painting.
#include "platform/drivers/gl/gl_ui_painter.hpp"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

#include "platform/drivers/gl/gl_shaders.hpp"
#include "platform/engine/render/text_rasterizer.hpp"

namespace drivers::gl {

namespace {
// Text pictures not drawn for this many frames are freed (a counter's old values, say).
constexpr long kTextKeepFrames = 90;
}  // namespace

GlUiPainter::GlUiPainter(GlTextureCache& textures, engine::TextRasterizer* text) : textures_(textures), text_(text) {}

GlUiPainter::~GlUiPainter() {
    for (auto& [k, e] : text_cache_) glDeleteTextures(1, &e.id);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlUiPainter::init(std::string& error) {
    if (!program_.build(shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    return true;
}

const GlUiPainter::TextEntry* GlUiPainter::text_picture(const std::string& text, int px, bool bold) {
    if (!text_) return nullptr;
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    auto it = text_cache_.find(key);
    if (it == text_cache_.end()) {
        auto pic = text_->render(text, px, bold);
        TextEntry e;
        if (pic->width > 0 && pic->height > 0)
            e = {upload_rgba(pic->width, pic->height, pic->rgba.data(), Wrap::Clamp, false), pic->width, pic->height,
                 0};
        it = text_cache_.emplace(std::move(key), e).first;
    }
    it->second.last_used = frame_;
    return it->second.id ? &it->second : nullptr;
}

void GlUiPainter::add_quad(const engine::Affine2& m, engine::Vec2 mn, engine::Vec2 mx, engine::Vec2 uv0,
                           engine::Vec2 uv1, engine::Color c, unsigned texture, bool snap) {
    if (texture != batch_texture_) {
        flush();
        batch_texture_ = texture;
    }
    engine::Vec2 p[4] = {m.apply(mn), m.apply({mx.x, mn.y}), m.apply(mx), m.apply({mn.x, mx.y})};
    if (snap) {
        // Axis-aligned text lands on whole pixels so it stays crisp.
        engine::Vec2 d{std::round(p[3].x) - p[3].x, std::round(p[3].y) - p[3].y};
        for (auto& q : p) q = q + d;
    }
    // Picture rows run top to bottom, so v (up from the bottom) becomes 1 - v.
    engine::Vec2 uv[4] = {{uv0.x, 1 - uv0.y}, {uv1.x, 1 - uv0.y}, {uv1.x, 1 - uv1.y}, {uv0.x, 1 - uv1.y}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) vertices_.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
}

void GlUiPainter::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batch_texture_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void GlUiPainter::paint(const std::vector<engine::UiDrawItem>& items, engine::Vec2 screen) {
    ++frame_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("u_screen", screen);
    program_.set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    batch_texture_ = 0;
    for (const auto& it : items) {
        if (it.color.a <= 0) continue;
        if (it.kind == engine::UiDrawItem::Kind::Quad) {
            unsigned tex = textures_.get(it.texture, Wrap::Clamp);
            add_quad(it.to_window, it.min, it.max, it.uv_min, it.uv_max, it.color, tex, false);
            continue;
        }
        float xs = it.to_window.x_scale(), ys = it.to_window.y_scale();
        if (xs <= 0 || ys <= 0) continue;
        int px = static_cast<int>(std::lround(it.font_size * ys));
        if (px < 4) continue;
        const TextEntry* t = text_picture(it.text, px, it.bold);
        if (!t) continue;
        float w = static_cast<float>(t->width) / xs, h = static_cast<float>(t->height) / ys;
        float x0 = it.min.x;
        if (it.align == engine::TextAlign::Center) x0 = (it.min.x + it.max.x - w) / 2;
        if (it.align == engine::TextAlign::Right) x0 = it.max.x - w;
        float y0 = (it.min.y + it.max.y - h) / 2;
        bool axis_aligned = std::abs(it.to_window.b) < 1e-4f && std::abs(it.to_window.c) < 1e-4f;
        add_quad(it.to_window, {x0, y0}, {x0 + w, y0 + h}, {0, 0}, {1, 1}, it.color, t->id, axis_aligned);
    }
    flush();
    glBindVertexArray(0);
    for (auto it = text_cache_.begin(); it != text_cache_.end();) {
        if (frame_ - it->second.last_used > kTextKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = text_cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace drivers::gl
