// The steps of a watched cycle a timed pass looks back on: every step a moment of the pass looks
// back on lies in the stretches given, and a pass shorter than a cycle is given no more of the
// cycle than it spans, whether it starts in the first cycle ahead, the second or a later one, and
// whether the cycle starts over during it.

#include "game/autopilot/pass_steps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>

namespace {

struct Watch {
    float cycle, dt;
};
void PrintTo(const Watch& w, std::ostream* os) {
    *os << w.cycle << " s cycle, steps of " << w.dt << " s";
}

class PassSteps : public ::testing::TestWithParam<Watch> {};

// How many steps a cycle's watch keeps, as the autopilot keeps them.
std::ptrdiff_t kept(const Watch& w) {
    return static_cast<std::ptrdiff_t>(std::lround(w.cycle / w.dt));
}

bool inside(const game::StepStretches& s, std::ptrdiff_t i) {
    for (int k = 0; k < s.count; ++k)
        if (i >= s.stretch[static_cast<std::size_t>(k)].from && i <= s.stretch[static_cast<std::size_t>(k)].to)
            return true;
    return false;
}

std::ptrdiff_t steps_given(const game::StepStretches& s) {
    std::ptrdiff_t total = 0;
    for (int k = 0; k < s.count; ++k)
        total += s.stretch[static_cast<std::size_t>(k)].to - s.stretch[static_cast<std::size_t>(k)].from + 1;
    return total;
}

TEST_P(PassSteps, EveryStepAMomentLooksBackOnIsInTheStretches) {
    const Watch w = GetParam();
    const std::ptrdiff_t n = kept(w);
    std::mt19937 random(20270102);
    std::uniform_real_distribution<float> start(0, 3.5f * w.cycle), length(0, 2.2f * w.cycle);
    int wrapped = 0, short_passes = 0;
    for (int pass = 0; pass < 3000; ++pass) {
        const float first = start(random), last = first + length(random);
        const game::StepStretches s = game::steps_looked_back_on(first, last, w.cycle, w.dt, n);
        ASSERT_GE(s.count, 1);
        for (int k = 0; k < s.count; ++k) {
            const auto& st = s.stretch[static_cast<std::size_t>(k)];
            ASSERT_LE(st.from, st.to);
            ASSERT_GE(st.from, 0);
            ASSERT_LT(st.to, n);
        }
        std::ptrdiff_t moments = 0;
        for (float t = first; t <= last; t += w.dt, ++moments) {
            const std::ptrdiff_t i = game::step_looked_back_on(t, w.cycle, w.dt, n);
            ASSERT_TRUE(inside(s, i)) << "pass " << first << " to " << last << " s: the moment " << t
                                      << " s looks back on step " << i << " of " << n;
        }
        if (last - first < w.cycle - w.dt) {
            ++short_passes;
            wrapped += s.count == 2;
            // Two steps more than its moments at most: the ends of each stretch round either way.
            EXPECT_LE(steps_given(s), moments + 2 * s.count)
                << "pass " << first << " to " << last << " s is given more of the cycle than it spans";
        }
    }
    // The draw holds both kinds of short pass: within one cycle and across its start.
    EXPECT_GT(wrapped, 100);
    EXPECT_GT(short_passes - wrapped, 100);
}

TEST_P(PassSteps, AMomentLooksBackOnTheStepWholeCyclesBeforeIt) {
    const Watch w = GetParam();
    const std::ptrdiff_t n = kept(w);
    // Now looks back a whole cycle: the oldest step kept (or the one after it, as the count rounds).
    EXPECT_LE(game::step_looked_back_on(0, w.cycle, w.dt, n), 1);
    // Just under a cycle ahead looks back on the latest step, and so does just under two cycles.
    EXPECT_EQ(game::step_looked_back_on(w.cycle - w.dt * 0.25f, w.cycle, w.dt, n), n - 1);
    EXPECT_EQ(game::step_looked_back_on(2 * w.cycle - w.dt * 0.25f, w.cycle, w.dt, n), n - 1);
    // Half a cycle ahead, and half a cycle more after one, two or five whole cycles, look back on
    // the step half a cycle old.
    const std::ptrdiff_t half = game::step_looked_back_on(0.5f * w.cycle, w.cycle, w.dt, n);
    EXPECT_NEAR(static_cast<double>(half), static_cast<double>(n - 1) - 0.5 * static_cast<double>(n), 1.0);
    for (int whole : {1, 2, 5})
        EXPECT_NEAR(static_cast<double>(game::step_looked_back_on((0.5f + static_cast<float>(whole)) * w.cycle,
                                                                  w.cycle, w.dt, n)),
                    static_cast<double>(half), 1.0)
            << whole << " whole cycles on";
}

// The cycles of the course's movers (a pole's, a hammer's, sliding blocks') at the physics step
// of 120 Hz, and one at 60 Hz.
INSTANTIATE_TEST_SUITE_P(Cycles, PassSteps,
                         ::testing::Values(Watch{6, 1 / 120.0f}, Watch{18, 1 / 120.0f}, Watch{4, 1 / 120.0f},
                                           Watch{5.5f, 1 / 120.0f}, Watch{6, 1 / 60.0f}));

}  // namespace
