// Interface painting.
#include "platform/drivers/gl/gl_ui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/drivers/gl/gl_api.hpp"
#include "platform/drivers/gl/gl_shaders.hpp"
#include "platform/engine/render/text_rasterizer.hpp"

namespace drivers::gl {

namespace {
// Text pictures not drawn for this many frames are dropped (a counter's old values, say).
constexpr long kTextKeepFrames = 90;
// Frames that draw the interface straight onto the window before it is kept in its layer.
constexpr long kDirectFrames = 2;
// A clear texel around every text run, so filtering never reaches its neighbour.
constexpr int kPad = 1;

// b and c are the off-diagonal terms, so near-zero values mean no rotation or skew. The small
// tolerance lets rounding left over from combined transforms pass.
bool axis_aligned(const engine::Affine2& m) {
    return std::abs(m.b) < 1e-4f && std::abs(m.c) < 1e-4f;
}
}  // namespace

// The texture cache is held by reference and the rasterizer by plain pointer, so both must outlive
// the painter. No GL call is made here; that waits for init.
GlUiPainter::GlUiPainter(GlTextureCache& textures, engine::TextRasterizer* text) : textures_(textures), text_(text) {}

GlUiPainter::~GlUiPainter() {
    if (layer_fbo_) glDeleteFramebuffers(1, &layer_fbo_);
    if (layer_texture_) glDeleteTextures(1, &layer_texture_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlUiPainter::init(std::string& error) {
    if (!program_.build(shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    if (!present_.build(shaders::kUiVertex, shaders::kPresentFragment, error)) return false;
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
    // Left unwritten: every run is written with its clear border and only ever read inside that.
    if (text_) atlas_ = upload_rgba(kAtlasWidth, kAtlasHeight, nullptr, Wrap::Clamp, false);
    return true;
}

// Finds room for a padded run and moves the shelf position past it. A false return may already
// have closed the current shelf; text_picture then resets the shelves and tries once more.
bool GlUiPainter::place_in_atlas(int width, int height, int& x, int& y) {
    if (width > kAtlasWidth || height > kAtlasHeight) return false;
    // With shelf_x_ at 2000, a run 100 wide would end at 2100, past 2048, so a new shelf opens
    // below the tallest run of the current one.
    if (shelf_x_ + width > kAtlasWidth) {
        shelf_y_ += shelf_height_;
        shelf_x_ = 0;
        shelf_height_ = 0;
    }
    if (shelf_y_ + height > kAtlasHeight) return false;
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += width;
    shelf_height_ = std::max(shelf_height_, height);
    return true;
}

// Returns the atlas place of a run, rendering and uploading it on first use. The pointer stays
// good until its entry is erased, and a later call can clear the whole cache, so use it before
// asking for another run. Null means there is nothing to draw.
const GlUiPainter::TextEntry* GlUiPainter::text_picture(const std::string& text, int px, bool bold) {
    if (!text_) return nullptr;
    std::string key = text;
    // The separator keeps text that ends in digits apart from the size: "A1" at 20 and "A" at 120
    // would otherwise share a key.
    key += '\x1f';
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    auto it = text_cache_.find(key);
    if (it == text_cache_.end()) {
        auto pic = text_->render(text, px, bold);
        TextEntry e;
        // A run that renders to nothing is still cached, with width 0, so it is not rendered again
        // at each draw. The return at the end turns it into null.
        if (pic->width > 0 && pic->height > 0) {
            const int w = pic->width + 2 * kPad, h = pic->height + 2 * kPad;
            int x = 0, y = 0;
            if (!place_in_atlas(w, h, x, y)) {
                // Full: start the atlas over. Runs still on screen are drawn into it again as they come.
                text_cache_.clear();
                shelf_x_ = shelf_y_ = shelf_height_ = 0;
                ++atlas_starts_;
                if (!place_in_atlas(w, h, x, y)) return nullptr;
            }
            std::vector<std::uint8_t> padded(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
            const auto row = static_cast<std::size_t>(pic->width) * 4;
            for (int r = 0; r < pic->height; ++r)
                std::copy_n(pic->rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(r)), row,
                            padded.begin() +
                                static_cast<std::ptrdiff_t>(
                                    (static_cast<std::size_t>(r + kPad) * static_cast<std::size_t>(w) + kPad) * 4));
            // Whatever is batched may use texels about to be written over.
            flush();
            glBindTexture(GL_TEXTURE_2D, atlas_);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
            // The stored place skips the clear border, so the quad covers just the text while
            // filtering at its edge reads clear texels.
            e = {x + kPad, y + kPad, pic->width, pic->height, 0};
        }
        it = text_cache_.emplace(std::move(key), e).first;
    }
    // Refreshed on hits as well as on new runs; paint drops entries by this frame number.
    it->second.last_used = frame_;
    return it->second.width > 0 ? &it->second : nullptr;
}

// Queues one rectangle as two triangles and draws nothing itself. Quads with the same texture and
// blend state share a draw call, and a change of either flushes first, which keeps the painting
// order of the list.
void GlUiPainter::add_quad(const engine::Affine2& m, engine::Vec2 mn, engine::Vec2 mx, engine::Vec2 uv0,
                           engine::Vec2 uv1, engine::Color c, unsigned texture, bool blend, bool snap) {
    if (texture != batch_texture_ || blend != batch_blend_) {
        flush();
        batch_texture_ = texture;
        batch_blend_ = blend;
    }
    engine::Vec2 p[4] = {m.apply(mn), m.apply({mx.x, mn.y}), m.apply(mx), m.apply({mn.x, mx.y})};
    // The shift is taken from the corner at mn.x, mx.y and applied to the four corners alike, so
    // the run moves by at most half a pixel per axis and keeps its size. Rounding corners
    // separately could stretch it.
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

// Draws what is queued into whichever framebuffer is bound. It relies on the program, vertex array
// and texture unit that paint has set up, and on an empty queue it returns without touching GL
// state.
void GlUiPainter::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batch_texture_);
    if (batch_blend_)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++draws_;
    vertices_.clear();
}

// The picture lookup comes last because it may upload the picture and scan its alpha, while the
// tests before it are plain arithmetic. A quad without a picture uses the white texture, which
// counts as opaque.
bool GlUiPainter::hides_window(const engine::UiDrawItem& it, engine::Vec2 screen) {
    if (it.kind != engine::UiDrawItem::Kind::Quad || it.color.a < 1 || !axis_aligned(it.to_window)) return false;
    // Two opposite corners are enough because rotated quads were turned away above. min and max
    // allow for a transform that mirrors the quad.
    engine::Vec2 a = it.to_window.apply(it.min), b = it.to_window.apply(it.max);
    if (std::min(a.x, b.x) > 0 || std::min(a.y, b.y) > 0 || std::max(a.x, b.x) < screen.x ||
        std::max(a.y, b.y) < screen.y)
        return false;
    bool opaque = false;
    textures_.get(it.texture, Wrap::Clamp, &opaque);
    return opaque;
}

bool GlUiPainter::covers_screen(const std::vector<engine::UiDrawItem>& items, engine::Vec2 screen) {
    // The first item with some alpha decides the answer: a covering picture further down the list
    // does not count, and fully transparent items are passed over.
    for (const auto& it : items)
        if (it.color.a > 0) return hides_window(it, screen);
    return false;
}

// A size of 18 at scale 1.5 gives 27 pixels, and 6 at scale 0.5 gives 3, which is under the limit
// of 4 and becomes 0. Refusing scales of 0 or less also protects paint, which divides by both.
int GlUiPainter::text_pixels(const engine::UiDrawItem& it) {
    if (it.kind != engine::UiDrawItem::Kind::Text || it.color.a <= 0) return 0;
    if (it.to_window.x_scale() <= 0 || it.to_window.y_scale() <= 0) return 0;
    const int px = static_cast<int>(std::lround(it.font_size * it.to_window.y_scale()));
    return px < 4 ? 0 : px;
}

bool GlUiPainter::text_place(const engine::UiDrawItem& it, const TextEntry*& t, engine::Vec2& mn, engine::Vec2& mx) {
    const int px = text_pixels(it);
    if (!px) return false;
    t = text_picture(it.text, px, it.bold);
    if (!t) return false;
    const float xs = it.to_window.x_scale(), ys = it.to_window.y_scale();
    const float w = static_cast<float>(t->width) / xs, h = static_cast<float>(t->height) / ys;
    float x0 = it.min.x;
    if (it.align == engine::TextAlign::Center) x0 = (it.min.x + it.max.x - w) / 2;
    if (it.align == engine::TextAlign::Right) x0 = it.max.x - w;
    const float y0 = (it.min.y + it.max.y - h) / 2;
    mn = {x0, y0};
    mx = {x0 + w, y0 + h};
    return true;
}

engine::PixelRect GlUiPainter::bounds(const engine::UiDrawItem& it) {
    engine::PixelRect r = engine::item_bounds(it);
    const TextEntry* t = nullptr;
    engine::Vec2 mn, mx;
    if (it.kind == engine::UiDrawItem::Kind::Text && text_place(it, t, mn, mx)) {
        engine::UiDrawItem picture = it;
        picture.min = mn;
        picture.max = mx;
        // Snapping to whole pixels moves a run by up to half a pixel more.
        engine::PixelRect p = engine::item_bounds(picture);
        r = r.united({p.x0 - 1, p.y0 - 1, p.x1 + 1, p.y1 + 1});
    }
    return r;
}

void GlUiPainter::draw_items(const std::vector<engine::UiDrawItem>& items, std::size_t first,
                             const engine::PixelRect* within) {
    const engine::Vec2 atlas_size{static_cast<float>(kAtlasWidth), static_cast<float>(kAtlasHeight)};
    for (std::size_t i = first; i < items.size(); ++i) {
        const engine::UiDrawItem& it = items[i];
        if (it.color.a <= 0) continue;
        if (within && i < boxes_.size()) {
            const engine::PixelRect& b = boxes_[i];
            if (b.x1 <= within->x0 || b.x0 >= within->x1 || b.y1 <= within->y0 || b.y0 >= within->y1) continue;
        }
        if (it.kind == engine::UiDrawItem::Kind::Quad) {
            bool opaque = false;
            unsigned tex = textures_.get(it.texture, Wrap::Clamp, &opaque);
            add_quad(it.to_window, it.min, it.max, it.uv_min, it.uv_max, it.color, tex, !opaque || it.color.a < 1,
                     false);
            continue;
        }
        const TextEntry* t = nullptr;
        engine::Vec2 mn, mx;
        if (!text_place(it, t, mn, mx)) continue;
        // The run's texels in the atlas, v up from the atlas's bottom edge as add_quad takes them.
        engine::Vec2 uv0{static_cast<float>(t->x) / atlas_size.x,
                         1 - static_cast<float>(t->y + t->height) / atlas_size.y};
        engine::Vec2 uv1{static_cast<float>(t->x + t->width) / atlas_size.x,
                         1 - static_cast<float>(t->y) / atlas_size.y};
        add_quad(it.to_window, mn, mx, uv0, uv1, it.color, atlas_, true, axis_aligned(it.to_window));
    }
    flush();
}

void GlUiPainter::ensure_layer(engine::Vec2 screen) {
    if (layer_fbo_ && layer_size_.x == screen.x && layer_size_.y == screen.y) return;
    if (!layer_fbo_) {
        glGenFramebuffers(1, &layer_fbo_);
        glGenTextures(1, &layer_texture_);
    }
    glBindTexture(GL_TEXTURE_2D, layer_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, layer_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer_texture_, 0);
    layer_size_ = screen;
    layer_.invalidate();
}

bool GlUiPainter::covers_most(engine::Vec2 screen) const {
    if (!layer_fbo_ || layer_size_.x != screen.x || layer_size_.y != screen.y) return false;
    long covered = 0;
    for (const engine::PixelRect& r : layer_.covered()) covered += static_cast<long>(r.width()) * r.height();
    return covered * 2 >= static_cast<long>(screen.x) * static_cast<long>(screen.y);
}

void GlUiPainter::draw_scene(engine::Vec2 screen, const SceneImage& scene) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, scene.width, scene.height, 0, 0, static_cast<GLint>(screen.x), static_cast<GLint>(screen.y),
                      GL_COLOR_BUFFER_BIT, static_cast<GLenum>(scene.filter));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlUiPainter::composite(engine::Vec2 screen, const SceneImage* scene) {
    const auto w = static_cast<GLint>(screen.x), h = static_cast<GLint>(screen.y);
    if (layer_.opaque()) {
        // Nothing under the layer shows: a copy, which costs a software renderer least.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An interface over most of the window (the garage's panels) is laid with the scene in one pass; a few
    // widgets over a level go over a copy of the scene, which a software renderer makes quicker than it
    // reads two pictures for every pixel.
    if (scene && (!scene->texture || !covers_most(screen))) {
        draw_scene(screen, *scene);
        scene = nullptr;
    }
    if (scene) {
        one_pass_ = true;
        // Each window pixel once: the layer's colour (already weighted by its cover) plus the scene's
        // for the rest, where a copy of the scene and then a blend of the layer would touch most pixels twice.
        present_.use();
        present_.set("u_screen", screen);
        present_.set("u_texture", 0);
        present_.set("u_scene", 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, scene->texture);
        glActiveTexture(GL_TEXTURE0);
        add_quad({}, {0, 0}, screen, {0, 0}, {1, 1}, {1, 1, 1, 1}, layer_texture_, false, false);
        flush();
        program_.use();
        return;
    }
    if (layer_.covered().empty()) return;
    // The layer holds colours already weighted by their cover, so it goes over the scene as one-plus-rest.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const engine::PixelRect& r : layer_.covered()) {
        const engine::Vec2 mn{static_cast<float>(r.x0), static_cast<float>(r.y0)};
        const engine::Vec2 mx{static_cast<float>(r.x1), static_cast<float>(r.y1)};
        add_quad({}, mn, mx, {mn.x / screen.x, mn.y / screen.y}, {mx.x / screen.x, mx.y / screen.y}, {1, 1, 1, 1},
                 layer_texture_, true, false);
    }
    flush();
}

void GlUiPainter::paint(const std::vector<engine::UiDrawItem>& items, engine::Vec2 screen, const SceneImage* scene) {
    ++frame_;
    draws_ = 0;
    one_pass_ = false;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("u_screen", screen);
    program_.set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    batch_texture_ = 0;
    // Whatever lies under the last opaque picture covering the window cannot show: start there.
    std::size_t first = 0;
    for (std::size_t i = items.size(); i-- > 0;)
        if (hides_window(items[i], screen)) {
            first = i;
            break;
        }
    // New text goes into the atlas before anything is drawn: writing a texture that queued drawing
    // reads would make the software renderer finish that drawing first.
    for (int pass = 0; pass < 2; ++pass) {
        const long starts = atlas_starts_;
        for (std::size_t i = first; i < items.size(); ++i)
            if (int px = text_pixels(items[i])) text_picture(items[i].text, px, items[i].bold);
        if (starts == atlas_starts_) break;  // else the atlas started over midway: fill it again
    }
    if (frame_ <= kDirectFrames) {
        // The first frames draw straight onto the window: they stay clear of the layer's own drawing
        // programs, which a software renderer builds when first used.
        if (scene) draw_scene(screen, *scene);
        draw_items(items, first);
        layer_.invalidate();
    } else {
        ensure_layer(screen);
        boxes_.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) boxes_[i] = bounds(items[i]);
        const engine::PixelRect region = layer_.update(items, screen, [&](const engine::UiDrawItem& it) {
            return boxes_[static_cast<std::size_t>(&it - items.data())];
        });
        if (!region.empty()) {
            layer_.set_opaque(first < items.size() && hides_window(items[first], screen));
            glBindFramebuffer(GL_FRAMEBUFFER, layer_fbo_);
            glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
            glEnable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 0);
            for (const engine::PixelRect& r : layer_.regions()) {
                glScissor(r.x0, static_cast<GLint>(screen.y) - r.y1, r.width(), r.height());
                glClear(GL_COLOR_BUFFER_BIT);
                draw_items(items, first, &r);
            }
            glDisable(GL_SCISSOR_TEST);
        }
        composite(screen, scene);
    }
    glBindVertexArray(0);
    for (auto it = text_cache_.begin(); it != text_cache_.end();) {
        if (frame_ - it->second.last_used > kTextKeepFrames)
            it = text_cache_.erase(it);
        else
            ++it;
    }
}

}  // namespace drivers::gl
