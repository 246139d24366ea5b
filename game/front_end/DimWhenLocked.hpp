#pragma once
// A button whose pictures and caption sit on objects of their own looks locked while it cannot be
// pressed: they fade with it. The renderer dims only a picture on the button's own object (as the
// menu's free-coin video button has), so a button built from a face, an icon and a caption needs
// this to show its state: the level's nitro, double-cash and continue offers, and the garage's
// NEXT while the car shown is not owned.

#include <utility>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class DimWhenLocked : public engine::Component {
public:
    // What a locked button's pictures and caption are drawn with: their colour times
    // `brightness`, their opacity times `opacity`.
    float brightness = 1.0f;
    float opacity = 0.35f;
    // The look the renderer gives a locked button's own picture.
    void look_like_a_locked_button() {
        brightness = 0.6f;
        opacity = 0.75f;
    }

    void start() override;
    void update() override;

private:
    engine::Color dimmed(engine::Color c, bool locked) const;
    engine::Ref<engine::Button> button_;
    std::vector<std::pair<engine::Ref<engine::Image>, engine::Color>> faces_;
    std::vector<std::pair<engine::Ref<engine::RawImage>, engine::Color>> icons_;
    std::vector<std::pair<engine::Ref<engine::Text>, engine::Color>> captions_;
};

}  // namespace game
