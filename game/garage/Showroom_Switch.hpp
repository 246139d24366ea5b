#pragma once
// The garage's showroom switch: while the garage or partner panel is open it hides the menu's
// backdrop, shows the showroom's camera and sun, the car chosen in the garage (the garage itself
// shows and hides the first car) and its name, and frames the stand or the partners. The
// showroom's builder (content/menu/showroom.cpp) sets every field. While it shows, the 3D is drawn at
// full resolution, since a still screen has the time for it.

#include <array>
#include <string>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class Showroom_Switch : public engine::Component {
public:
    // A framing of the camera: where it stands and what it looks at.
    struct View {
        engine::Vec3 at, target;
    };

    engine::Ref<engine::Object> car_1, car_2, camera, sun;
    engine::Ref<engine::Object> garage_panel, partner_panel;
    // The name of the car on the stand, and the names of car 1 and car 2.
    engine::Ref<engine::Text> car_name;
    std::array<std::string, 2> car_names;
    // What the showroom covers on the menu's canvas.
    std::array<engine::Ref<engine::Object>, 2> backdrop;
    // The camera's two framings: the stand, and the row of partners.
    View stand_view{}, partner_view{};

    void update() override;
    void on_destroy() override;

    // Puts `camera` where `v` says, looking at its target.
    static void aim(engine::Object& camera, const View& v);
};

}  // namespace game
