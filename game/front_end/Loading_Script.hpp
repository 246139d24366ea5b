#pragma once
// The loading screen: reads where the player is going, loads that scene in the background
// behind a short picture sequence and a count to 99 %, then lets it in.

#include <memory>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/render/texture.hpp"

namespace engine {
class SceneLoad;
class Image;
class Text;
class RawImage;
class Object;
}  // namespace engine

namespace game {

class Loading_Script : public engine::Component {
public:
    std::shared_ptr<engine::SceneLoad> async;
    engine::Ref<engine::Image> Fill_Bar;
    float counter = 0;
    engine::Ref<engine::Text> Count_TXT;
    engine::Ref<engine::RawImage> Load_RAW;
    // Pictures 1 to 5 are shown in turn; picture 0 is the one the screen opens with. With fewer
    // pictures the last one given stays up.
    std::vector<engine::TexturePtr> Texture_IMG;
    // Carries the moving-car tween; without one the sequence runs with no car motion.
    engine::Ref<engine::Object> MoveCar_Obj;
    float TEMP = 0;

    void start() override;
    void update() override;

    engine::Routine LoadNewScene2();
    engine::Routine LoadNewScene();

private:
    void set_car_motion(bool playing);
};

}  // namespace game
