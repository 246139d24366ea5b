#pragma once
// A panel or dialog: a rectangle with an optional backdrop colour or picture that groups
// widgets. Showing or hiding it is its object's active flag; a shown panel takes the touches
// that land on it, so widgets under a dialog cannot be pressed.

#include "platform/engine/render/texture.hpp"
#include "platform/engine/ui/ui_element.hpp"

namespace engine {

class Panel : public UiElement {
public:
    void show();
    void hide();
    bool shown() const;
    void set_shown(bool on);

    // Transparent by default: a pure grouping panel draws nothing.
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    const TexturePtr& picture() const { return picture_; }
    void set_picture(TexturePtr p) { picture_ = std::move(p); }

private:
    Color color_{1, 1, 1, 0};
    TexturePtr picture_;
};

}  // namespace engine
