// The next checkpoint's name, distance and direction.
#include "game/level/Checkpoint_Guide.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/level/PlayArea.hpp"
#include "game/level/RESET_LAST_POINT.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

namespace {
// Leaves a label alone when it already shows the text, since update() calls this every frame; a
// null label is skipped.
void set_label(engine::Text* label, const std::string& text) {
    if (label && label->text() != text) label->set_text(text);
}
}  // namespace

const char* Checkpoint_Guide::arrow_for(float bearing) {
    // Ahead, ahead right, right, behind right, behind, behind left, left, ahead left.
    static const char* const kArrows[] = {"\u2191", "\u2197", "\u2192", "\u2198",
                                          "\u2193", "\u2199", "\u2190", "\u2196"};
    // fmod keeps the sign of its input, so 360 is added before the second wrap; this also covers
    // update()'s plain difference of two angles, which can pass 180 either way. The extra 22.5
    // centres each 45 degree sector on its arrow: -30 becomes 352.5 and picks index 7, ahead left,
    // while -10 wraps to 12.5 and picks index 0.
    const float b = std::fmod(std::fmod(bearing, 360.0f) + 360.0f + 22.5f, 360.0f);
    return kArrows[std::clamp(static_cast<int>(b / 45.0f), 0, 7)];
}

void Checkpoint_Guide::update() {
    const vehicle::VehicleController* car = playArea ? playArea->player_car() : nullptr;
    if (!car) return;
    std::vector<RESET_LAST_POINT*> points = world().live_copy<RESET_LAST_POINT>();
    // The numbering and the choice of target below both rely on this order.
    std::sort(points.begin(), points.end(),
              [](const auto* a, const auto* b) { return a->object().serial() < b->object().serial(); });
    const engine::Object* target = nullptr;
    int index = 0;
    for (const RESET_LAST_POINT* p : points) {
        ++index;
        // The first checkpoint not yet entered is the target, even if a later one has been; with
        // none left, or none in the level, the goal takes over.
        if (!p->Col_Enter) {
            target = &p->object();
            break;
        }
    }
    std::string name;
    if (target) {
        name = "CHECKPOINT " + std::to_string(index) + "/" + std::to_string(points.size());
    } else {
        target = find("Goal");
        name = "GOAL";
    }
    if (!target) {
        set_label(Guide_TXT, "");
        set_label(Arrow_TXT, "");
        return;
    }
    const engine::Transform& me = car->object().transform();
    engine::Vec3 to = target->transform().position() - me.position();
    // Height is dropped, so the metres shown are measured on the flat.
    to.y = 0;
    const engine::Vec3 f = me.forward();
    // With x first, atan2 gives 0 along +z and grows towards +x, so target minus heading is the
    // bearing to the right.
    const float heading = std::atan2(f.x, f.z) * engine::kRadToDeg;
    const float toward = std::atan2(to.x, to.z) * engine::kRadToDeg;
    const int metres = static_cast<int>(std::lround(to.length()));
    set_label(Guide_TXT, name + "  " + std::to_string(metres) + " m");
    set_label(Arrow_TXT, arrow_for(toward - heading));
}

}  // namespace game
