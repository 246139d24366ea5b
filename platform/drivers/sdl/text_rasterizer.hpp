#pragma once
// Draws text into pictures with SDL2_ttf and the DejaVu Sans typeface: white glyphs on
// transparent, tinted when drawn.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/render/text_rasterizer.hpp"
#include "platform/engine/render/texture.hpp"

typedef struct _TTF_Font TTF_Font;

namespace drivers::sdl {

class TextRasterizer final : public engine::TextRasterizer {
public:
    // Null (with the reason) when the typeface cannot be found or opened.
    static std::unique_ptr<TextRasterizer> open(std::string& error);
    ~TextRasterizer() override;
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The text at a pixel size; an empty picture for empty text.
    std::shared_ptr<engine::Texture> render(const std::string& text, int pixel_size, bool bold) override;
    // Width and height in pixels the text would take.
    std::pair<int, int> measure(const std::string& text, int pixel_size, bool bold);

    // Where the typefaces are looked for (the DejaVu package's folder first).
    static std::string find_font(bool bold);

private:
    TextRasterizer() = default;
    TTF_Font* font(int pixel_size, bool bold);
    std::string regular_path_, bold_path_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace drivers::sdl
