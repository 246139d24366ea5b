#pragma once
// Shows a fixed short toast through the platform's toast service; a scene may bind it.

#include "platform/engine/core/component.hpp"

namespace game {

class ToastExample : public engine::Component {
public:
    void Toast();
};

}  // namespace game
