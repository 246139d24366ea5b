// The share of a 60 fps frame's ease covered in a frame of any length.
#include "platform/tween/per_second.hpp"

#include <cmath>

namespace tween {

float ease_share(float share_per_frame, float seconds) {
    // Written so that a share or a frame that is not a number moves nothing.
    if (!(seconds > 0) || !(share_per_frame > 0)) return 0;
    if (share_per_frame >= 1) return 1;
    const double share = share_per_frame;
    // 1 - (1 - share)^n, written so that the small shares of short frames keep their digits.
    const double frames = static_cast<double>(kTunedFrameRate) * static_cast<double>(seconds);
    return static_cast<float>(-std::expm1(frames * std::log1p(-share)));
}

}  // namespace tween
