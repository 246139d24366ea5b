#pragma once
// Paints the interface draw list: batched textured rectangles, and text runs drawn into
// pictures once and kept while they are on screen.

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
    // `text` may be null: text runs are then skipped.
    GlUiPainter(GlTextureCache& textures, engine::TextRasterizer* text);
    ~GlUiPainter();
    bool init(std::string& error);
    void paint(const std::vector<engine::UiDrawItem>& items, engine::Vec2 screen);
    std::size_t cached_text() const { return text_cache_.size(); }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct TextEntry {
        unsigned id = 0;
        int width = 0, height = 0;
        long last_used = 0;
    };
    const TextEntry* text_picture(const std::string& text, int pixel_size, bool bold);
    void add_quad(const engine::Affine2& m, engine::Vec2 mn, engine::Vec2 mx, engine::Vec2 uv_min, engine::Vec2 uv_max,
                  engine::Color c, unsigned texture, bool snap);
    void flush();

    GlTextureCache& textures_;
    engine::TextRasterizer* text_;
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    unsigned batch_texture_ = 0;
    std::map<std::string, TextEntry> text_cache_;
    long frame_ = 0;
};

}  // namespace drivers::gl
