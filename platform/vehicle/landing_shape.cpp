// The landing's profile: a deck, a bend down, a straight slope and a bend back to level.
#include "platform/vehicle/landing_shape.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/math.hpp"

namespace vehicle {

namespace {

// The horizontal runs of the two bends and of the straight between them. Bends too wide for the
// height are narrowed alike until they meet with no straight between them.
struct Runs {
    float slope = 0, knuckle = 0, straight = 0, foot = 0;
};

Runs runs_of(const LandingShape& s) {
    Runs r;
    r.slope = std::tan(std::clamp(s.slope_deg, 0.5f, 60.0f) * engine::kDegToRad);
    const float height = std::max(s.height, 0.0f);
    // Each bend drops half its run times the slope.
    const float bends = r.slope * r.slope * (std::max(s.knuckle_radius, 0.0f) + std::max(s.foot_radius, 0.0f)) / 2;
    const float fit = bends > height ? height / bends : 1.0f;
    r.knuckle = std::max(s.knuckle_radius, 0.0f) * r.slope * fit;
    r.foot = std::max(s.foot_radius, 0.0f) * r.slope * fit;
    r.straight = std::max(height - r.slope * (r.knuckle + r.foot) / 2, 0.0f) / r.slope;
    return r;
}

}  // namespace

float LandingShape::length() const {
    const Runs r = runs_of(*this);
    return std::max(deck, 0.0f) + r.knuckle + r.straight + r.foot;
}

float LandingShape::height_at(float x) const {
    const Runs r = runs_of(*this);
    x -= std::max(deck, 0.0f);
    if (x <= 0) return std::max(height, 0.0f);
    // Over the knuckle the slope grows evenly from level, over the foot it shrinks evenly back.
    const float k = std::min(x, r.knuckle);
    float drop = r.knuckle > 0 ? r.slope * k * k / (2 * r.knuckle) : 0;
    drop += r.slope * std::clamp(x - r.knuckle, 0.0f, r.straight);
    const float f = std::clamp(x - r.knuckle - r.straight, 0.0f, r.foot);
    if (r.foot > 0) drop += r.slope * (f - f * f / (2 * r.foot));
    return std::max(height - drop, 0.0f);
}

}  // namespace vehicle
