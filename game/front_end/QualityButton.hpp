#pragma once
// The settings' picture-quality button: each press steps AUTO, LOW, MEDIUM, HIGH and round again,
// stores the choice in "RENDER_QUALITY" (0 auto, 1 low, 2 medium, 3 high) and shows it on its
// caption. The window picks the change up on its next frame; AUTO lets the game choose from the
// renderer and the measured frame times.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class QualityButton : public engine::Component {
public:
    engine::Ref<engine::Text> caption;

    void start() override { show(); }
    void pressed();

private:
    void show();
};

}  // namespace game
