#pragma once
// A picture widget with a colour tint and a horizontal fill (progress bars).

#include <algorithm>

#include "platform/engine/render/texture.hpp"
#include "platform/engine/ui/ui_element.hpp"

namespace engine {

class Image : public UiElement {
public:
    const TexturePtr& picture() const { return picture_; }
    void set_picture(TexturePtr p) { picture_ = std::move(p); }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // 0 shows nothing, 1 the whole picture, filled from the left.
    float fill_amount() const { return fill_; }
    void set_fill_amount(float f) { fill_ = std::clamp(f, 0.0f, 1.0f); }

private:
    TexturePtr picture_;
    Color color_{};
    float fill_ = 1;
};

}  // namespace engine
