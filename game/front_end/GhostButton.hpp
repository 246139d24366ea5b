#pragma once
// The settings' ghost switch: each press shows or hides the ghost of the best run in the levels
// ("GHOST": 0 shown, 1 hidden) and says which on its caption. A level reads it as it starts.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class GhostButton : public engine::Component {
public:
    engine::Ref<engine::Text> caption;

    void start() override { show(); }
    void pressed();

private:
    void show();
};

}  // namespace game
