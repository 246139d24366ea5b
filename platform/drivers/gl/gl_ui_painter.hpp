#pragma once
// Paints the interface draw list: textured rectangles batched by picture, opaque pictures without
// blending, and text runs drawn once into one shared text atlas and kept while they are on screen.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/drivers/gl/gl_program.hpp"
#include "platform/drivers/gl/gl_texture_cache.hpp"
#include "platform/engine/ui/ui_draw_list.hpp"

namespace engine {
class TextRasterizer;
}

namespace drivers::gl {

class GlUiPainter {
public:
    // The text atlas: every text run on screen shares it, so text does not break a batch.
    static constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024;

    // `text` may be null: text runs are then skipped.
    GlUiPainter(GlTextureCache& textures, engine::TextRasterizer* text);
    ~GlUiPainter();
    bool init(std::string& error);
    void paint(const std::vector<engine::UiDrawItem>& items, engine::Vec2 screen);
    // Whether the list starts with an opaque picture covering the whole window, so nothing drawn
    // before the interface can show (the window need not be cleared).
    bool covers_screen(const std::vector<engine::UiDrawItem>& items, engine::Vec2 screen);
    std::size_t cached_text() const { return text_cache_.size(); }
    // Draw calls of the last paint.
    int draws() const { return draws_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct TextEntry {
        int x = 0, y = 0;  // top-left texel in the atlas
        int width = 0, height = 0;
        long last_used = 0;
    };
    // An opaque picture over the whole window.
    bool hides_window(const engine::UiDrawItem& item, engine::Vec2 screen);
    // A window-covering picture is drawn once into a texture of the window's size and copied from
    // there while it stays the same: a copy costs the software renderer far less than a filtered fill.
    static std::uint64_t backdrop_key(const engine::UiDrawItem& item, engine::Vec2 screen);
    void show_backdrop(const engine::UiDrawItem& item, engine::Vec2 screen);
    // The pixel size a text run is drawn at, or 0 when it is not drawn.
    static int text_pixels(const engine::UiDrawItem& item);
    const TextEntry* text_picture(const std::string& text, int pixel_size, bool bold);
    bool place_in_atlas(int width, int height, int& x, int& y);
    void add_quad(const engine::Affine2& m, engine::Vec2 mn, engine::Vec2 mx, engine::Vec2 uv_min, engine::Vec2 uv_max,
                  engine::Color c, unsigned texture, bool blend, bool snap);
    void flush();

    GlTextureCache& textures_;
    engine::TextRasterizer* text_;
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    unsigned batch_texture_ = 0;
    bool batch_blend_ = true;
    int draws_ = 0;
    unsigned atlas_ = 0;
    // Shelf packing: rows of text filled left to right; a full atlas starts over.
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    long atlas_starts_ = 0;
    unsigned backdrop_fbo_ = 0, backdrop_texture_ = 0;
    engine::Vec2 backdrop_size_{};
    std::uint64_t backdrop_key_ = 0;
    std::map<std::string, TextEntry> text_cache_;
    long frame_ = 0;
};

}  // namespace drivers::gl
