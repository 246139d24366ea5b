#pragma once
// Paints the interface draw list: textured rectangles batched by picture, opaque pictures without
// blending, and text runs drawn once into one shared text atlas and kept while they are on screen.
// The interface is painted into a layer of the window's size kept between frames: only the region
// whose widgets changed is painted again, and the layer is laid over the scene square by square
// where it holds anything (or copied whole when an opaque picture covers it).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/drivers/gl/gl_program.hpp"
#include "platform/drivers/gl/gl_texture_cache.hpp"
#include "platform/engine/ui/interface_layer.hpp"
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
    // The 3D scene drawn into a picture (`texture`, the colour of framebuffer `framebuffer`, `width` by
    // `height`), stretched over the whole window under the interface; `filter` is how it is stretched.
    struct SceneImage {
        unsigned texture = 0, framebuffer = 0;
        int width = 0, height = 0;
        int filter = 0;
    };
    // Paints the interface onto the window's framebuffer, over whatever the frame holds, or over `scene`
    // when given: the window is then filled in one pass, each pixel the interface's over the scene's.
    void paint(const std::vector<engine::UiDrawItem>& items, engine::Vec2 screen, const SceneImage* scene = nullptr);
    // What the layer painted again last, and how often.
    const engine::InterfaceLayer& layer() const { return layer_; }
    // Whether the list starts with an opaque picture covering the whole window, so nothing drawn
    // before the interface can show (the window need not be cleared).
    bool covers_screen(const std::vector<engine::UiDrawItem>& items, engine::Vec2 screen);
    std::size_t cached_text() const { return text_cache_.size(); }
    // Whether the interface's layer covers most of a window of `screen` pixels (half of it or more).
    bool covers_most(engine::Vec2 screen) const;
    // Whether the last paint laid the interface and the scene's picture onto the window in one pass.
    bool one_pass() const { return one_pass_; }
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
    // Draws items[first...] onto the bound framebuffer; only those that may touch `within`, when given.
    void draw_items(const std::vector<engine::UiDrawItem>& items, std::size_t first,
                    const engine::PixelRect* within = nullptr);
    // Where a text run's picture lands, in its own rectangle's units; false when it is not drawn.
    bool text_place(const engine::UiDrawItem& item, const TextEntry*& entry, engine::Vec2& mn, engine::Vec2& mx);
    // The window pixels an item may touch, its text picture included.
    engine::PixelRect bounds(const engine::UiDrawItem& item);
    void ensure_layer(engine::Vec2 screen);
    // Lays the layer over the window's framebuffer, or over the scene's picture as it fills the window.
    void composite(engine::Vec2 screen, const SceneImage* scene);
    // The scene copied over the whole window.
    void draw_scene(engine::Vec2 screen, const SceneImage& scene);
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
    // The interface's layer over the scene's picture, both read in one pass.
    GlProgram present_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    unsigned batch_texture_ = 0;
    bool batch_blend_ = true;
    int draws_ = 0;
    bool one_pass_ = false;
    unsigned atlas_ = 0;
    // Shelf packing: rows of text filled left to right; a full atlas starts over.
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    long atlas_starts_ = 0;
    unsigned layer_fbo_ = 0, layer_texture_ = 0;
    engine::Vec2 layer_size_{};
    engine::InterfaceLayer layer_;
    std::vector<engine::PixelRect> boxes_;  // this frame's items' bounds
    std::map<std::string, TextEntry> text_cache_;
    long frame_ = 0;
};

}  // namespace drivers::gl
