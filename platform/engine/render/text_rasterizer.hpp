#pragma once
// Turns text into pictures for the renderer; a window driver provides it, so the renderer needs no
// typeface library of its own.

#include <memory>
#include <string>

#include "platform/engine/render/texture.hpp"

namespace engine {

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // The text at a pixel size, white on transparent; an empty picture for empty text.
    virtual std::shared_ptr<Texture> render(const std::string& text, int pixel_size, bool bold) = 0;
};

}  // namespace engine
