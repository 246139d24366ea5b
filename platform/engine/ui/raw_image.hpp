#pragma once
// A widget that shows a texture as it is, tinted by a colour.

#include "platform/engine/render/texture.hpp"
#include "platform/engine/ui/ui_element.hpp"

namespace engine {

class RawImage : public UiElement {
public:
    const TexturePtr& texture() const { return texture_; }
    void set_texture(TexturePtr t) { texture_ = std::move(t); }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

private:
    TexturePtr texture_;
    Color color_{};
};

}  // namespace engine
