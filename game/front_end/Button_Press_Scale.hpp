#pragma once
// A button that squashes to 85 % of its height while held.

#include "platform/engine/core/component.hpp"

namespace game {

class Button_Press_Scale : public engine::Component {
public:
    void Press_Down() { Scaling = true; }
    void Press_UP() { Scaling = false; }
    bool held() const { return Scaling; }
    void update() override;

private:
    bool Scaling = false;
};

}  // namespace game
