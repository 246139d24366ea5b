// Applies a course's fog and ambient light to the scene.
#include "game/level/Course_Look.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace game {

void Course_Look::on_enable() {
    engine::RenderSettings& rs = world().render_settings();
    rs.fog = fog_density > 0;
    rs.fog_color = fog_color;
    rs.fog_density = fog_density;
    rs.ambient = ambient;
    // A course moves: it is drawn at the quality's resolution.
    rs.full_resolution = false;
}

}  // namespace game
