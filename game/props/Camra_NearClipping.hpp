#pragma once
// Near clipping that suits the camera view: close for the front view, normal otherwise.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Camera;
}

namespace game {

class Camra_NearClipping : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
