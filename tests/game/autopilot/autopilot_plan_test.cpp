// The stretch of road a station lies on: the first whose end is past it, the last past the road's
// end, and a road with no stretches as one plain stretch.

#include "game/autopilot/autopilot_plan.hpp"

#include <gtest/gtest.h>

namespace {

using game::AutopilotPlan;
using Kind = AutopilotPlan::Kind;

AutopilotPlan three_stretches() {
    AutopilotPlan plan;
    plan.road = {{0, 20, 10, Kind::Plain, 0, false},
                 {20, 5, 8, Kind::Ramp, 0, false},
                 {25, 12, 8, Kind::Gap, 0, false},
                 {37, 30, 12, Kind::Bend, 40, true}};
    plan.length = 67;
    return plan;
}

struct Case {
    float station;
    float width;  // of the stretch it lies on
    bool gap;
};

class StretchAt : public ::testing::TestWithParam<Case> {};

TEST_P(StretchAt, FindsTheStretchAStationLiesOn) {
    const AutopilotPlan plan = three_stretches();
    const Case c = GetParam();
    EXPECT_EQ(plan.stretch_at(c.station).width, c.width) << "at " << c.station << " m";
    EXPECT_EQ(plan.in_gap(c.station), c.gap) << "at " << c.station << " m";
}

INSTANTIATE_TEST_SUITE_P(Stations, StretchAt,
                         ::testing::Values(Case{-3, 10, false}, Case{0, 10, false}, Case{19.9f, 10, false},
                                           Case{20, 8, false}, Case{24.9f, 8, false}, Case{25, 8, true},
                                           Case{36.9f, 8, true}, Case{37, 12, false}, Case{66.9f, 12, false},
                                           Case{67, 12, false}, Case{500, 12, false}));

TEST(AutopilotPlan, ARoadWithNoStretchesReadsAsPlain) {
    const AutopilotPlan plan;
    EXPECT_EQ(plan.stretch_at(10).kind, Kind::Plain);
    EXPECT_FALSE(plan.in_gap(10));
}

}  // namespace
