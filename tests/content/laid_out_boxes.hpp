#pragma once
// Laid-out widgets as boxes in window pixels, and the window shapes the interface must suit: wide,
// 4:3 and tall.

#include <algorithm>
#include <string>

#include "platform/engine/ui/ui_layout.hpp"

namespace testing_support {

struct Box {
    float left, top, right, bottom;  // window pixels, y down
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

inline Box box_of(const engine::LaidOutElement& l) {
    engine::Vec2 c[4];
    l.corners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vec2& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

inline constexpr engine::Vec2 kWindows[] = {{1280, 720}, {1024, 768}, {720, 1280}};

inline std::string size_text(engine::Vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

}  // namespace testing_support
