#pragma once
// The garage's showroom behind its panels: both cars' display models on a slowly turning stand,
// the three partner characters beside it, each over its highlight, a camera and a sun. While the
// garage or partner panel is open its switch (game/garage/Showroom_Switch.hpp) hides the menu's
// backdrop, shows the car chosen in the garage and frames the stand or the partners.

#include <array>

#include "game/garage/Showroom_Switch.hpp"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace content {

struct Showroom {
    engine::Object* root = nullptr;
    engine::Object* car_1 = nullptr;
    engine::Object* car_2 = nullptr;
    // Partner p's figure and highlight at p - 1.
    std::array<engine::Object*, 3> partners{}, highlights{};
    game::Showroom_Switch* view = nullptr;
};

Showroom build_showroom(engine::World& world);
// Partner p's figure (1 to 3), standing on the origin, facing +z.
engine::Object& build_partner_figure(engine::World& world, int partner, engine::Object* parent = nullptr);

}  // namespace content
