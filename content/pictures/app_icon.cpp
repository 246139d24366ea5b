// Painting the game's icon. Drawn on a 512-pixel grid and scaled, so every size is the same picture.
#include "content/pictures/app_icon.hpp"

#include <string>
#include <vector>

#include "content/pictures/painter.hpp"

namespace content {

std::shared_ptr<engine::Texture> paint_app_icon(int size) {
    using engine::Color;
    using engine::Vec2;
    const std::string name = "app_icon_" + std::to_string(size);
    auto t = paint::canvas(name.c_str(), size, size);
    const float k = static_cast<float>(size) / 512.0f;
    auto poly = [&](std::vector<Vec2> pts, Color c) {
        for (Vec2& p : pts) p = {p.x * k, p.y * k};
        paint::polygon(*t, pts, c);
    };
    // The plate: a glossy orange square with round corners and a dark rim.
    paint::rounded_box(*t, 16 * k, 24 * k, 480 * k, 480 * k, 96 * k, {0, 0, 0, 0.35f});
    paint::rounded_box(*t, 16 * k, 16 * k, 480 * k, 480 * k, 96 * k, {0.55f, 0.2f, 0.04f, 1});
    paint::glossy_box(*t, 28 * k, 28 * k, 456 * k, 456 * k, 86 * k, {0.98f, 0.55f, 0.08f, 1});
    // The road's drift marks, sweeping in from the lower left.
    paint::capsule(*t, 70 * k, 420 * k, 250 * k, 372 * k, 14 * k, {0.3f, 0.1f, 0.02f, 0.55f});
    paint::capsule(*t, 90 * k, 452 * k, 300 * k, 400 * k, 14 * k, {0.3f, 0.1f, 0.02f, 0.55f});
    // Tyre smoke behind the rear wheel.
    paint::disc(*t, 118 * k, 350 * k, 46 * k, {1, 1, 1, 0.55f});
    paint::disc(*t, 78 * k, 310 * k, 34 * k, {1, 1, 1, 0.4f});
    paint::disc(*t, 156 * k, 392 * k, 30 * k, {1, 1, 1, 0.45f});
    // The car from the side, nose up a little as it slides: body, cabin and windows.
    const Color body{0.1f, 0.38f, 0.9f, 1};
    poly({{120, 330}, {140, 270}, {250, 248}, {300, 196}, {392, 186}, {432, 236}, {456, 246}, {462, 300},
          {440, 318}, {140, 346}},
         body);
    poly({{270, 252}, {310, 208}, {384, 200}, {412, 240}}, {0.82f, 0.93f, 1, 1});
    poly({{342, 204}, {348, 204}, {352, 244}, {346, 244}}, body);
    // A white stripe along the body.
    poly({{140, 298}, {456, 270}, {458, 282}, {140, 312}}, {1, 1, 1, 0.9f});
    // The wheels: tyre, rim and hub.
    for (Vec2 w : {Vec2{190, 340}, Vec2{398, 318}}) {
        paint::disc(*t, w.x * k, w.y * k, 44 * k, {0.08f, 0.08f, 0.1f, 1});
        paint::disc(*t, w.x * k, w.y * k, 24 * k, {0.78f, 0.8f, 0.84f, 1});
        paint::disc(*t, w.x * k, w.y * k, 8 * k, {0.3f, 0.32f, 0.36f, 1});
    }
    // Speed lines ahead of the smoke.
    paint::capsule(*t, 60 * k, 150 * k, 200 * k, 140 * k, 9 * k, {1, 1, 1, 0.85f});
    paint::capsule(*t, 40 * k, 200 * k, 150 * k, 192 * k, 9 * k, {1, 1, 1, 0.7f});
    return t;
}

}  // namespace content
