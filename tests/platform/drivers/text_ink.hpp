#pragma once
// How wide the solid part of a rendered text is: what a screenshot shows as near-white pixels.

#include "platform/engine/render/texture.hpp"

namespace testing_support {

inline int ink_width(const engine::Texture& t) {
    int left = t.width, right = -1;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (t.pixel(x, y).a > 0.93f) left = std::min(left, x), right = std::max(right, x);
    return right < left ? 0 : right - left + 1;
}

}  // namespace testing_support
