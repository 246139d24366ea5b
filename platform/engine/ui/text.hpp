/*
 * Holds a label's string and its look as plain stored values; the setters only overwrite fields,
 * and a change shows the next time build_ui_draw_list reads them through the getters.
 */
#pragma once
// A text label.

#include <string>

#include "platform/engine/ui/ui_element.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public UiElement {
public:
    Text() = default;
    // The string is taken by value and moved in, so a temporary costs no copy. Colour, alignment
    // and weight keep their member defaults until set.
    explicit Text(std::string text, float font_size = 32) : text_(std::move(text)), font_size_(font_size) {}
    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    float font_size() const { return font_size_; }
    void set_font_size(float s) { font_size_ = s; }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    TextAlign align() const { return align_; }
    void set_align(TextAlign a) { align_ = a; }
    bool bold() const { return bold_; }
    void set_bold(bool b) { bold_ = b; }

private:
    std::string text_;
    float font_size_ = 32;
    Color color_{};
    TextAlign align_ = TextAlign::Center;
    bool bold_ = false;
};

}  // namespace engine
