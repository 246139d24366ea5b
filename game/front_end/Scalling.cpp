// The breathing scale between about 105 % and 120 %.
#include "game/front_end/Scalling.hpp"

#include "game/front_end/scale_easing.hpp"

namespace game {

// Eases toward targets beyond its turning points, 1.3 for 1.2 and 1 for 1.05, because easing alone
// never arrives; passing a limit on x flips the direction.
void Scalling::update() {
    if (Scaling) {
        ease_scale(object(), {1.3f, 1.3f, 1.3f}, Speed);
        if (object().transform().local_scale().x >= 1.2f) Scaling = false;
    } else {
        ease_scale(object(), {1, 1, 1}, Speed);
        if (object().transform().local_scale().x <= 1.05f) Scaling = true;
    }
}

}  // namespace game
