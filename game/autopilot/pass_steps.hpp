#pragma once
// Which of a moving obstacle's watched steps the autopilot's timed pass looks back on. A moment t
// seconds ahead is judged by what the obstacle did whole cycles before it: the step seen the rest
// of the cycle, (cycle - t mod cycle) seconds, before the latest one. The moments of a pass, one a
// step apart, look back on steps that lie in at most two stretches of the watched cycle, so the
// counts at the stretches' ends tell at once whether any of them blocked a lane.

#include <array>
#include <cstddef>

namespace game {

// The step a moment `t` seconds ahead (t at least 0) looks back on, of `n` watched steps `dt`
// apart: 0 the oldest, n - 1 the latest.
std::ptrdiff_t step_looked_back_on(float t, float cycle, float dt, std::ptrdiff_t n);

// Stretches of steps, each from its first to its last index, that hold every step looked back on by
// the moments `first`, `first + dt`, ... (each the last plus dt, in floats) up to `last`.
struct StepStretches {
    struct Stretch {
        std::ptrdiff_t from = 0, to = 0;
    };
    std::array<Stretch, 2> stretch{};
    int count = 0;
};
StepStretches steps_looked_back_on(float first, float last, float cycle, float dt, std::ptrdiff_t n);

}  // namespace game
