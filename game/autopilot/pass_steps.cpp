// The steps of a watched cycle a timed pass looks back on.
#include "game/autopilot/pass_steps.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// std::lround without the library call for the steps' counts: a whole part and a fraction of a
// float are both exact, so this rounds half away from zero as it does.
long round_half_away(float x) {
    if (!(x >= 0 && x < 1e7f)) return std::lround(x);
    const float whole = std::trunc(x);
    return static_cast<long>(whole) + (x - whole >= 0.5f ? 1 : 0);
}

// The step seen `back` seconds before the latest one.
std::ptrdiff_t step_back(float back, float dt, std::ptrdiff_t n) {
    const std::ptrdiff_t i = n - 1 - static_cast<std::ptrdiff_t>(round_half_away(back / dt));
    return std::clamp<std::ptrdiff_t>(i, 0, n - 1);
}

}  // namespace

std::ptrdiff_t step_looked_back_on(float t, float cycle, float dt, std::ptrdiff_t n) {
    // Within the first two cycles the remainder is one subtraction, and that exact.
    const float rest = t < cycle ? t : t < 2 * cycle ? t - cycle : std::fmod(t, cycle);
    return step_back(cycle - rest, dt, n);
}

StepStretches steps_looked_back_on(float first, float last, float cycle, float dt, std::ptrdiff_t n) {
    // The remainder of every moment is its fmod by the cycle (the subtraction above gives the same,
    // exactly), and the step looked back on only moves on as the remainder does, which it does
    // until the remainder starts over. A pass shorter than a cycle by more than a step sees it
    // start over at most once; a longer one may look anywhere in the cycle.
    StepStretches out;
    if (last - first < cycle - dt) {
        const float r_first = std::fmod(first, cycle), r_last = std::fmod(last, cycle);
        if (r_first <= r_last) {
            out.stretch[0] = {step_back(cycle - r_first, dt, n), step_back(cycle - r_last, dt, n)};
            out.count = 1;
        } else {
            out.stretch[0] = {step_back(cycle - r_first, dt, n), n - 1};
            out.stretch[1] = {step_back(cycle, dt, n), step_back(cycle - r_last, dt, n)};
            out.count = 2;
        }
    } else {
        out.stretch[0] = {step_back(cycle, dt, n), n - 1};
        out.count = 1;
    }
    return out;
}

}  // namespace game
