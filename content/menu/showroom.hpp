#pragma once
// The garage's showroom behind its panels: both cars' display models on a slowly turning stand,
// the three partner characters beside it, each over its highlight, a camera and a sun. While the
// garage or partner panel is open it hides the menu's backdrop, shows the car chosen in the garage
// (the garage itself shows and hides the first car) and frames the stand or the partners.

#include <array>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class World;
class Object;
class Text;
}  // namespace engine

namespace content {

class Showroom_Switch : public engine::Component {
public:
    engine::Ref<engine::Object> car_1, car_2, camera, sun;
    engine::Ref<engine::Object> garage_panel, partner_panel;
    // The name of the car on the stand.
    engine::Ref<engine::Text> car_name;
    // What the showroom covers on the menu's canvas.
    std::array<engine::Ref<engine::Object>, 2> backdrop;

    void update() override;
    void on_destroy() override;
};

struct Showroom {
    engine::Object* root = nullptr;
    engine::Object* car_1 = nullptr;
    engine::Object* car_2 = nullptr;
    // Partner p's figure and highlight at p - 1.
    std::array<engine::Object*, 3> partners{}, highlights{};
    Showroom_Switch* view = nullptr;
};

Showroom build_showroom(engine::World& world);
// Partner p's figure (1 to 3), standing on the origin, facing +z.
engine::Object& build_partner_figure(engine::World& world, int partner, engine::Object* parent = nullptr);

}  // namespace content
